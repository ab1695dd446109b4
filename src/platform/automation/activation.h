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

// The machine's class registry (a service of the machine in force: ClassRegistry::current()).
// Persisted entries live in the registry file and are read from it at each look-up, so that
// registrations made by another process are seen; entries registered with persist = false live
// in the machine only (the embedded Word's local server) and come first in look-ups.
// A registry file that cannot be read raises REGDB_E_READREGDB (as an Error) from look-ups and
// REGDB_E_WRITEREGDB from changes, which then leave the file as it was.
class ClassRegistry {
 public:
  // The registry of the machine in force.
  static ClassRegistry& current();

  // Registry file location: $K72058_REGISTRY, else $XDG_CONFIG_HOME/k72058/registry.json, else
  // ~/.config/k72058/registry.json.
  static std::string defaultPath();
  // Uses this file from now on (tests give a temporary one). A missing file is an empty
  // registry; the file is made at the first change.
  void useFile(std::string path);
  const std::string& file() const;

  // Registering a class takes its ProgID from any other class that had it.
  void registerClass(const ClassEntry& entry, bool persist = true);
  // Removes the class wherever it is registered (machine, file); nothing when it is not.
  void unregisterClass(const Guid& clsid);
  void registerTypeLib(const TypeLibEntry& entry, bool persist = true);
  void unregisterTypeLib(const Guid& libid);
  std::optional<ClassEntry> findClass(const Guid& clsid) const;
  // ProgID compared without regard to case.
  std::optional<ClassEntry> findProgId(std::string_view progId) const;
  std::optional<TypeLibEntry> findTypeLib(const Guid& libid) const;
  // The machine's entries first, then the file's (sorted by CLSID).
  std::vector<ClassEntry> classes() const;
  std::vector<TypeLibEntry> typeLibs() const;

  // A fault for tests: after `writes` more writes of the file succeed, the next one fails with
  // REGDB_E_WRITEREGDB as a full disk would (once); a negative count clears it.
  void failWriteAfter(int writes) { failWriteAfter_ = writes; }

 private:
  struct Contents {
    std::vector<ClassEntry> classes;
    std::vector<TypeLibEntry> typeLibs;
  };
  Contents read() const;
  void write(const Contents& c) const;
  // Puts an entry into one list of the machine's entries, or of the file's when it persists.
  template <class Entry>
  void put(std::vector<Entry> Contents::*list, const Entry& entry, bool persist);
  // Takes the entries `same` picks out of one list, in the machine's entries and in the file.
  template <class Entry, class Same>
  void erase(std::vector<Entry> Contents::*list, const Same& same);

  mutable std::string path_;
  mutable int failWriteAfter_ = -1;
  Contents memory_;
};

// A local server installed on the machine (the embedded Word): makes a new instance of a class.
using LocalServerFactory = std::function<ComPtr<IDispatch>(const Guid& clsid)>;
void installLocalServer(const std::string& name, LocalServerFactory factory);
void uninstallLocalServer(const std::string& name);

// The running-object table: instances that registered themselves as the running object of a
// class (GetActiveObject finds the earliest one still registered). The table holds a reference
// until the object is revoked or the machine ends. Revoking with a null object revokes every
// instance of the class.
void registerActiveObject(const Guid& clsid, const ComPtr<IDispatch>& object);
void revokeActiveObject(const Guid& clsid, IUnknown* object);

// CLSIDFromProgID: REGDB_E_CLASSNOTREG / CO_E_CLASSSTRING when unknown.
HRESULT clsidFromProgId(std::string_view progId, Guid* clsid);
// CoCreateInstance: an in-process server is loaded (dlopen, DllGetClassObject, IClassFactory::
// CreateInstance); a local server is asked through its factory. A library once loaded stays
// loaded (until the process ends). Failures: REGDB_E_CLASSNOTREG (no such class),
// CO_E_DLLNOTFOUND (the library does not load), CO_E_ERRORINDLL (no DllGetClassObject),
// CO_E_SERVER_EXEC_FAILURE (local server not installed), or what the server returns; the
// thread's error information then describes the failure.
HRESULT coCreateInstance(const Guid& clsid, const Guid& iid, void** out);
// GetActiveObject: MK_E_UNAVAILABLE when no instance is running.
HRESULT getActiveObject(const Guid& clsid, ComPtr<IDispatch>* out);

// Visual Basic's CreateObject(progId) and GetObject(, progId): raise 429 when the class cannot
// be created or no instance runs.
ComPtr<IDispatch> createObject(std::string_view progId);
ComPtr<IDispatch> getObject(std::string_view progId);

// Loads a library (kept loaded) and finds an exported symbol; nullptr with a message in
// *error when either fails.
void* loadLibrarySymbol(const std::string& path, const char* symbol, std::string* error = nullptr);

// The in-process server entry points a loadable library exports.
using DllGetClassObjectFn = HRESULT (*)(const Guid* clsid, const Guid* iid, void** out);
using DllRegisterServerFn = HRESULT (*)();
using DllCanUnloadNowFn = HRESULT (*)();

}  // namespace ole
