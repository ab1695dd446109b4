// The BSTR functions on Windows: oleaut32's own, so that a BSTR made here is freed by any other
// automation code of the process (the host, the marshaler) and the other way round.
#include "platform/automation/bstr.h"

#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include <new>

namespace ole {

namespace {
static_assert(sizeof(::OLECHAR) == sizeof(OLECHAR));
::OLECHAR* sys(const OLECHAR* s) {
  return reinterpret_cast<::OLECHAR*>(const_cast<OLECHAR*>(s));
}
BSTR ours(::BSTR b) {
  return reinterpret_cast<BSTR>(b);
}
// The longest text whose byte length, prefix and NUL fit the 32-bit length.
constexpr size_t kMaxChars = (UINT32_MAX - 4 - sizeof(OLECHAR)) / sizeof(OLECHAR);
}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  return ours(::SysAllocString(sys(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  if (len > kMaxChars) return nullptr;
  return ours(::SysAllocStringLen(sys(text), len));
}

BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text) {
  if (!bstr) return 0;
  if (!text) {
    ::SysFreeString(sys(*bstr));
    *bstr = nullptr;
    return 1;
  }
  return ::SysReAllocString(reinterpret_cast<::BSTR*>(bstr), sys(text));
}

BOOL SysReAllocStringLen(BSTR* bstr, const OLECHAR* text, UINT len) {
  if (!bstr || len > kMaxChars) return 0;
  return ::SysReAllocStringLen(reinterpret_cast<::BSTR*>(bstr), sys(text), len);
}

void SysFreeString(BSTR bstr) {
  ::SysFreeString(sys(bstr));
}

UINT SysStringLen(BSTR bstr) {
  return ::SysStringLen(sys(bstr));
}

UINT SysStringByteLen(BSTR bstr) {
  return ::SysStringByteLen(sys(bstr));
}

BSTR allocBstr(std::u16string_view text) {
  if (text.size() > kMaxChars) throw std::bad_alloc();
  BSTR b = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  if (!b) throw std::bad_alloc();
  return b;
}

}  // namespace ole
