#include "host/class_factory.h"

#include "host/module_factory.h"

namespace k72058 {

ole::HRESULT K7_STDMETHODCALLTYPE ModuleFactory::QueryInterface(const ole::Guid& iid, void** out) {
  if (!out) return ole::E_POINTER;
  *out = nullptr;
  if (iid != ole::IID_IUnknown && iid != ole::IID_IClassFactory) return ole::E_NOINTERFACE;
  *out = static_cast<ole::IClassFactory*>(this);
  AddRef();
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE ModuleFactory::CreateInstance(ole::IUnknown* outer,
                                                                const ole::Guid& iid, void** out) {
  if (!out) return ole::E_POINTER;
  *out = nullptr;
  if (outer) return ole::CLASS_E_NOAGGREGATION;
  try {
    ole::ComPtr<ole::IDispatch> module = createModule();
    if (!module) return ole::E_OUTOFMEMORY;
    return module->QueryInterface(iid, out);
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

ole::HRESULT K7_STDMETHODCALLTYPE ModuleFactory::LockServer(int32_t lock) {
  if (lock) {
    ++serverLocks();
    return ole::S_OK;
  }
  // An unlock without a lock is the caller's error: the count never goes below zero, where a
  // later lock would no longer keep the library in use.
  int32_t held = serverLocks();
  do {
    if (held <= 0) return ole::E_UNEXPECTED;
  } while (!serverLocks().compare_exchange_weak(held, held - 1));
  return ole::S_OK;
}

}  // namespace k72058
