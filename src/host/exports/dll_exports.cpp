// The entry points of the loadable library: the four functions of an in-process server, and the
// library's type library (what a tool reads from the type-library resource).
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

#include <string>

#include "contract/type_library.h"
#include "host/class_factory.h"
#include "host/registration.h"
#include "platform/automation/type_info.h"

namespace {

// The file this library was loaded from, as an absolute path.
std::string thisLibraryPath() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&thisLibraryPath), &info) || !info.dli_fname) return {};
  char resolved[PATH_MAX];
  if (::realpath(info.dli_fname, resolved)) return resolved;
  return info.dli_fname;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) ole::HRESULT DllRegisterServer() {
  std::string path = thisLibraryPath();
  if (path.empty()) return ole::SELFREG_E_CLASS;
  return k72058::registerServer(path);
}

__attribute__((visibility("default"))) ole::HRESULT DllUnregisterServer() {
  return k72058::unregisterServer();
}

__attribute__((visibility("default"))) ole::HRESULT DllGetClassObject(const ole::Guid* clsid,
                                                                      const ole::Guid* iid,
                                                                      void** out) {
  if (!out) return ole::E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return ole::E_INVALIDARG;
  // Module is the only class the host may create; the other public classes are handed out by
  // the component itself.
  if (*clsid != k72058::CLSID_Module) return ole::CLASS_E_CLASSNOTAVAILABLE;
  auto factory = ole::make<k72058::ModuleFactory>();
  return factory->QueryInterface(*iid, out);
}

__attribute__((visibility("default"))) ole::HRESULT DllCanUnloadNow() {
  return k72058::libraryInUse() ? ole::S_FALSE : ole::S_OK;
}

__attribute__((visibility("default"))) const ole::TypeLibrary* K72058_TypeLibrary() {
  return &k72058::typeLibrary();
}

}  // extern "C"
