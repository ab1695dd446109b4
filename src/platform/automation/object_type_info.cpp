// The type information of this system's objects where no system type library is at hand: an
// object has none. The host tool and the component read an object's class from ObjectInfo.
#include "platform/automation/dispatch.h"

namespace ole {

HRESULT typeInfoCount(uint32_t* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT typeInfoOf(const ObjectInfo&, uint32_t, void** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return E_NOTIMPL;
}

}  // namespace ole
