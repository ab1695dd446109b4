#include "host/registration.h"

#include <optional>

#include "contract/type_library.h"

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

// What the registry held, before a registration, of the entries the registration writes: the
// library's classes and type library, and a class of another library that held the ProgID.
struct Earlier {
  std::vector<ole::ClassEntry> classes;
  std::optional<ole::TypeLibEntry> typeLib;

  static Earlier read() {
    auto& registry = ole::ClassRegistry::current();
    Earlier e;
    for (auto& c : typeLibrary().classes)
      if (auto found = registry.findClass(c.clsid)) e.classes.push_back(*found);
    if (auto holder = registry.findProgId(kProgIdModule); holder && holder->clsid != CLSID_Module)
      e.classes.push_back(*holder);
    e.typeLib = registry.findTypeLib(LIBID_K72058);
    return e;
  }

  // Puts the registry back as it was: what the registration added goes, what it replaced comes
  // back.
  void restore() const {
    auto& registry = ole::ClassRegistry::current();
    removeAll();
    for (auto& c : classes) registry.registerClass(c);
    if (typeLib) registry.registerTypeLib(*typeLib);
  }
};
}  // namespace

ole::HRESULT registerServer(const std::string& libraryPath) {
  auto& registry = ole::ClassRegistry::current();
  ole::HRESULT status = ole::SELFREG_E_TYPELIB;
  std::optional<Earlier> earlier;
  try {
    earlier = Earlier::read();
    registry.registerTypeLib(typeLibEntry(libraryPath));
    status = ole::SELFREG_E_CLASS;
    for (auto& e : classEntries(libraryPath)) registry.registerClass(e);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    try {
      if (earlier) earlier->restore();
    } catch (const ole::Error&) {
      // The registry cannot be written at all; nothing more was left in it either.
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
