// allocBstr over the system's SysAllocStringLen, the same on both systems.
#include <new>

#include "platform/automation/bstr.h"
#include "platform/automation/bstr_limits.h"

namespace ole {

BSTR allocBstr(std::u16string_view text) {
  if (text.size() > kBstrMaxChars) throw std::bad_alloc();
  BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b) throw std::bad_alloc();
  return b;
}

}  // namespace ole
