// Visual Basic's CreateObject and GetObject over the activation functions of the platform.
#include "platform/automation/activation.h"

namespace ole {

namespace {

// Raised by CreateObject and GetObject for a class that cannot be reached.
bool cannotCreate(HRESULT h) {
  switch (static_cast<uint32_t>(h)) {
    case 0x80040154u:  // REGDB_E_CLASSNOTREG
    case 0x800401F3u:  // CO_E_CLASSSTRING
    case 0x800401F8u:  // CO_E_DLLNOTFOUND
    case 0x800401F9u:  // CO_E_ERRORINDLL
    case 0x80080005u:  // CO_E_SERVER_EXEC_FAILURE
    case 0x80040111u:  // CLASS_E_CLASSNOTAVAILABLE
    case 0x80004002u:  // E_NOINTERFACE
    case 0x800401E3u:  // MK_E_UNAVAILABLE
      return true;
    default:
      return false;
  }
}

[[noreturn]] void raiseCannotCreate() {
  takeErrorInfo();
  throw Error(vb::CantCreateObject);
}

}  // namespace

ComPtr<IDispatch> createObject(std::string_view progId) {
  Guid clsid;
  HRESULT h = clsidFromProgId(progId, &clsid);
  if (failed(h)) {
    if (cannotCreate(h)) raiseCannotCreate();
    check(h);
  }
  void* p = nullptr;
  h = coCreateInstance(clsid, IID_IDispatch, &p);
  if (failed(h)) {
    if (cannotCreate(h)) raiseCannotCreate();
    check(h);  // the server's own error, as it raised it
  }
  return ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(p));
}

ComPtr<IDispatch> getObject(std::string_view progId) {
  Guid clsid;
  HRESULT h = clsidFromProgId(progId, &clsid);
  if (failed(h)) {
    if (cannotCreate(h)) raiseCannotCreate();
    check(h);
  }
  ComPtr<IDispatch> object;
  if (failed(getActiveObject(clsid, &object))) raiseCannotCreate();
  return object;
}

}  // namespace ole
