#include "host/registration.h"

#include "host/type_library.h"

namespace k72058 {

std::vector<ole::ClassEntry> classEntries(const std::string& libraryPath) {
  std::vector<ole::ClassEntry> out;
  for (auto& c : typeLibrary().classes) {
    ole::ClassEntry e;
    e.clsid = c.clsid;
    if (c.creatable) e.progId = kProgIdModule;
    e.inprocServer = libraryPath;
    e.threadingModel = "Apartment";
    e.typeLib = LIBID_K72058;
    out.push_back(std::move(e));
  }
  return out;
}

ole::TypeLibEntry typeLibEntry(const std::string& libraryPath) {
  const auto& lib = typeLibrary().library;
  return {lib.guid, lib.version, libraryPath, lib.helpString};
}

namespace {
void removeAll() {
  auto& registry = ole::ClassRegistry::current();
  for (auto& c : typeLibrary().classes) registry.unregisterClass(c.clsid);
  registry.unregisterTypeLib(LIBID_K72058);
}
}  // namespace

ole::HRESULT registerServer(const std::string& libraryPath) {
  auto& registry = ole::ClassRegistry::current();
  ole::HRESULT status = ole::SELFREG_E_TYPELIB;
  try {
    registry.registerTypeLib(typeLibEntry(libraryPath));
    status = ole::SELFREG_E_CLASS;
    for (auto& e : classEntries(libraryPath)) registry.registerClass(e);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    try {
      removeAll();
    } catch (const ole::Error&) {
      // The registry cannot be written at all; nothing was left in it either.
    }
    ole::setErrorInfo(ole::ErrorInfo{status, {}, e.description(), {}, 0});
    return status;
  }
}

ole::HRESULT unregisterServer() {
  try {
    removeAll();
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

}  // namespace k72058
