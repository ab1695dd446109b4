// The BSTR functions on Windows: oleaut32's own, so that a BSTR made here is freed by any other
// automation code of the process (the host, the marshaler) and the other way round.
#include "platform/automation/bstr.h"

#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include "platform/automation/bstr_limits.h"

namespace ole {

namespace {
static_assert(sizeof(::OLECHAR) == sizeof(OLECHAR));
::OLECHAR* sys(const OLECHAR* s) {
  return reinterpret_cast<::OLECHAR*>(const_cast<OLECHAR*>(s));
}
BSTR ours(::BSTR b) {
  return reinterpret_cast<BSTR>(b);
}
}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  return ours(::SysAllocString(sys(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT len) {
  if (len > kBstrMaxChars) return nullptr;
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
  if (!bstr || len > kBstrMaxChars) return 0;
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

}  // namespace ole
