#include "platform/automation/activation.h"

#include "platform/automation/inproc_servers.h"
#include "platform/automation/local_servers.h"
#include "platform/automation/running_objects.h"
#include "platform/unicode/unicode.h"

namespace ole {

namespace {

// Fails with a status and the thread's error information describing why.
HRESULT failWith(HRESULT h, const std::string& why) {
  return reportError(Error(h, u"", text::utf16(why)));
}

HRESULT createInproc(const ClassEntry& entry, const Guid& iid, void** out) {
  std::string why;
  void* sym = InprocServers::current().symbol(entry.inprocServer, "DllGetClassObject", &why);
  if (!sym) {
    bool loaded = InprocServers::current().load(entry.inprocServer, nullptr) != nullptr;
    return failWith(loaded ? CO_E_ERRORINDLL : CO_E_DLLNOTFOUND, why);
  }
  auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(sym);
  void* f = nullptr;
  HRESULT h = getClassObject(&entry.clsid, &IID_IClassFactory, &f);
  if (failed(h)) return h;
  if (!f) return failWith(E_POINTER, entry.inprocServer + " handed out no class factory");
  auto factory = ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(f));
  return factory->CreateInstance(nullptr, iid, out);
}

HRESULT createLocal(const ClassEntry& entry, const Guid& iid, void** out) {
  const LocalServerFactory* factory = LocalServers::current().find(entry.localServer);
  if (!factory)
    return failWith(CO_E_SERVER_EXEC_FAILURE,
                    "the local server " + entry.localServer + " is not installed");
  ComPtr<IDispatch> object;
  try {
    object = (*factory)(entry.clsid);
  } catch (const Error& e) {
    return reportError(e);
  }
  if (!object)
    return failWith(CO_E_SERVER_EXEC_FAILURE,
                    "the local server " + entry.localServer + " made no instance");
  return object->QueryInterface(iid, out);
}

}  // namespace

void installLocalServer(const std::string& name, LocalServerFactory factory) {
  LocalServers::current().install(name, std::move(factory));
}

void uninstallLocalServer(const std::string& name) {
  LocalServers::current().uninstall(name);
}

void registerActiveObject(const Guid& clsid, const ComPtr<IDispatch>& object) {
  RunningObjects::current().add(clsid, object);
}

void revokeActiveObject(const Guid& clsid, IUnknown* object) {
  RunningObjects::current().revoke(clsid, object);
}

HRESULT clsidFromProgId(std::string_view progId, Guid* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = Guid{};
  try {
    auto entry = ClassRegistry::current().findProgId(progId);
    if (!entry)
      return failWith(CO_E_CLASSSTRING, "no class is registered as " + std::string(progId));
    *clsid = entry->clsid;
    return S_OK;
  } catch (const Error& e) {
    return reportError(e);
  }
}

HRESULT coCreateInstance(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::optional<ClassEntry> entry;
  try {
    entry = ClassRegistry::current().findClass(clsid);
  } catch (const Error& e) {
    return reportError(e);
  }
  if (!entry) return failWith(REGDB_E_CLASSNOTREG, "class " + clsid.str() + " is not registered");
  if (!entry->inprocServer.empty()) return createInproc(*entry, iid, out);
  if (!entry->localServer.empty()) return createLocal(*entry, iid, out);
  return failWith(REGDB_E_CLASSNOTREG, "class " + clsid.str() + " names no server");
}

HRESULT getActiveObject(const Guid& clsid, ComPtr<IDispatch>* out) {
  if (!out) return E_POINTER;
  *out = RunningObjects::current().find(clsid);
  return *out ? S_OK : MK_E_UNAVAILABLE;
}

void* loadLibrarySymbol(const std::string& path, const char* symbol, std::string* error) {
  return InprocServers::current().symbol(path, symbol, error);
}

}  // namespace ole
