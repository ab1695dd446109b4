// The entry points of K72058.dll on Windows: the four functions of an in-process server, with
// the system's calling convention, exported by K72058.def.
#include <string>

#include "contract/type_library.h"
#include "host/class_factory.h"
#include "host/exports/module_path.h"
#include "host/registration.h"

extern "C" {

ole::HRESULT K7_STDMETHODCALLTYPE DllRegisterServer() {
  std::string path = k72058::thisModulePath();
  if (path.empty()) return ole::SELFREG_E_CLASS;
  return k72058::registerServer(path);
}

ole::HRESULT K7_STDMETHODCALLTYPE DllUnregisterServer() {
  return k72058::unregisterServer();
}

ole::HRESULT K7_STDMETHODCALLTYPE DllGetClassObject(const ole::Guid& clsid, const ole::Guid& iid,
                                                    void** out) {
  if (!out) return ole::E_POINTER;
  *out = nullptr;
  // Module is the only class the host may create; the other public classes are handed out by
  // the component itself.
  if (clsid != k72058::CLSID_Module) return ole::CLASS_E_CLASSNOTAVAILABLE;
  auto factory = ole::make<k72058::ModuleFactory>();
  return factory->QueryInterface(iid, out);
}

ole::HRESULT K7_STDMETHODCALLTYPE DllCanUnloadNow() {
  return k72058::libraryInUse() ? ole::S_FALSE : ole::S_OK;
}

}  // extern "C"
