#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/guid.h"
#include "platform/automation/unknown.h"
#include "platform/automation/variant.h"

namespace ole {

// The class registry stand-in: what the system registry holds for a class. It persists in a
// small file (see docs/registry.md); the embedded Word's local server is installed into the
// machine, not the file.
struct ClassEntry {
  Guid clsid;
  std::string progId;          // "K72058.Module"; may be empty
  std::string inprocServer;    // path of the shared library that serves the class
  std::string localServer;     // name of a local server installed in the machine
  std::string threadingModel;  // "Apartment"
  Guid typeLib;                // the class's type library, when registered
};

struct TypeLibEntry {
  Guid libid;
  std::string version;  // "1.0"
  std::string path;     // the library file holding it
  std::string helpString;
};

class ClassRegistry {
 public:
  // Registry file location: $K72058_REGISTRY, else $XDG_CONFIG_HOME/k72058/registry.json, else
  // ~/.config/k72058/registry.json.
  static std::string defaultPath();
  // Uses this file from now on (tests give a temporary one). Loads what it holds.
  void useFile(std::string path);
  const std::string& file() const;

  void registerClass(const ClassEntry& entry);  // writes the file
  void unregisterClass(const Guid& clsid);
  void registerTypeLib(const TypeLibEntry& entry);
  void unregisterTypeLib(const Guid& libid);
  std::optional<ClassEntry> findClass(const Guid& clsid) const;
  // ProgID compared without regard to case.
  std::optional<ClassEntry> findProgId(std::string_view progId) const;
  std::optional<TypeLibEntry> findTypeLib(const Guid& libid) const;
  std::vector<ClassEntry> classes() const;
};

// A local server installed on the machine (the embedded Word): makes a new instance of a class.
using LocalServerFactory = std::function<ComPtr<IDispatch>(const Guid& clsid)>;
void installLocalServer(const std::string& name, LocalServerFactory factory);
void uninstallLocalServer(const std::string& name);

// The running-object table: instances that registered themselves as the running object of a
// class (GetActiveObject finds them).
void registerActiveObject(const Guid& clsid, const ComPtr<IDispatch>& object);
void revokeActiveObject(const Guid& clsid, IUnknown* object);

// CLSIDFromProgID: REGDB_E_CLASSNOTREG / CO_E_CLASSSTRING when unknown.
HRESULT clsidFromProgId(std::string_view progId, Guid* clsid);
// CoCreateInstance: an in-process server is loaded (dlopen, DllGetClassObject, IClassFactory::
// CreateInstance); a local server is asked through its factory.
HRESULT coCreateInstance(const Guid& clsid, const Guid& iid, void** out);
// GetActiveObject: MK_E_UNAVAILABLE when no instance is running.
HRESULT getActiveObject(const Guid& clsid, ComPtr<IDispatch>* out);

// Visual Basic's CreateObject(progId) and GetObject(, progId): raise 429 when the class cannot
// be created or no instance runs.
ComPtr<IDispatch> createObject(std::string_view progId);
ComPtr<IDispatch> getObject(std::string_view progId);

// The in-process server entry points a loadable library exports.
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllRegisterServerFn = HRESULT (*)();
using DllCanUnloadNowFn = HRESULT (*)();

}  // namespace ole
