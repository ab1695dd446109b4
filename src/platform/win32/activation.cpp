// Activation on Windows: the class registry is the system registry (HKEY_CLASSES_ROOT, written
// for the current user in HKCU\Software\Classes when the machine-wide classes may not be
// written), type libraries are registered by oleaut32, and objects are made and found by ole32.
#include "platform/automation/activation.h"

#include <windows.h>
// After windows.h.
#include <objbase.h>
#include <oleauto.h>

#include <map>
#include <mutex>

#include "platform/unicode/unicode.h"
#include "platform/win32/class_roots.h"

// Per-user type-library registration of oleaut32 (Windows Vista and later), which the
// mingw-w64 headers do not declare; its import library has both.
extern "C" {
HRESULT WINAPI RegisterTypeLibForUser(ITypeLib* lib, OLECHAR* path, OLECHAR* helpDir);
HRESULT WINAPI UnRegisterTypeLibForUser(REFGUID libid, ::WORD major, ::WORD minor, ::LCID lcid,
                                        SYSKIND syskind);
}

namespace ole {

namespace {

const GUID& sysGuid(const Guid& g) {
  static_assert(sizeof(Guid) == sizeof(GUID));
  return *reinterpret_cast<const GUID*>(&g);
}

std::wstring wide(std::string_view utf8) {
  std::u16string s = text::utf16(utf8);
  return std::wstring(s.begin(), s.end());
}

std::string narrow(const std::wstring& w) {
  return text::utf8(std::u16string(w.begin(), w.end()));
}

HRESULT failWith(HRESULT h, const std::string& why) {
  return reportError(Error(h, u"", text::utf16(why)));
}

[[noreturn]] void raise(HRESULT h, const std::string& why) {
  throw Error(h, u"", text::utf16(why));
}

// A registry key open for the time of a scope.
class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (h_) ::RegCloseKey(h_);
  }
  HKEY* out() { return &h_; }
  HKEY get() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }

 private:
  HKEY h_ = nullptr;
};

// The default value (name empty) or a named string value of a key; nullopt when absent.
std::optional<std::string> readString(HKEY root, const std::wstring& path,
                                      const wchar_t* name = nullptr) {
  Key k;
  if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, k.out()) != ERROR_SUCCESS)
    return std::nullopt;
  ::DWORD type = 0, bytes = 0;
  if (::RegQueryValueExW(k.get(), name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return std::nullopt;
  std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
  if (::RegQueryValueExW(k.get(), name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                         &bytes) != ERROR_SUCCESS)
    return std::nullopt;
  value.resize(bytes / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return narrow(value);
}

// Writes a string value, making the key; the system's status code when it fails.
LONG writeString(HKEY root, const std::wstring& path, const wchar_t* name,
                 const std::string& value) {
  Key k;
  LONG rc = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, k.out(), nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  std::wstring w = wide(value);
  return ::RegSetValueExW(k.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(w.c_str()),
                          static_cast<::DWORD>((w.size() + 1) * sizeof(wchar_t)));
}

// Deletes a key and everything under it; nothing when it is not there.
void deleteTree(HKEY root, const std::wstring& path) {
  ::RegDeleteTreeW(root, path.c_str());
  ::RegDeleteKeyW(root, path.c_str());
}

std::wstring clsidKey(const Guid& clsid) {
  return L"CLSID\\" + wide(clsid.str());
}

// Writes the values of one class under a root; the first failing status.
LONG writeClass(HKEY root, const ClassEntry& e) {
  std::wstring base = clsidKey(e.clsid);
  LONG rc = writeString(root, base, nullptr, e.progId);
  if (rc == ERROR_SUCCESS && !e.inprocServer.empty()) {
    rc = writeString(root, base + L"\\InprocServer32", nullptr, e.inprocServer);
    if (rc == ERROR_SUCCESS && !e.threadingModel.empty())
      rc = writeString(root, base + L"\\InprocServer32", L"ThreadingModel", e.threadingModel);
  }
  if (rc == ERROR_SUCCESS && !e.localServer.empty())
    rc = writeString(root, base + L"\\LocalServer32", nullptr, e.localServer);
  if (rc == ERROR_SUCCESS && !e.progId.empty()) {
    rc = writeString(root, base + L"\\ProgID", nullptr, e.progId);
    if (rc == ERROR_SUCCESS)
      rc = writeString(root, wide(e.progId) + L"\\CLSID", nullptr, e.clsid.str());
    if (rc == ERROR_SUCCESS) rc = writeString(root, wide(e.progId), nullptr, e.progId);
  }
  if (rc == ERROR_SUCCESS && !e.typeLib.isNull())
    rc = writeString(root, base + L"\\TypeLib", nullptr, e.typeLib.str());
  return rc;
}

void eraseClass(HKEY root, const Guid& clsid) {
  if (!root) return;
  std::wstring base = clsidKey(clsid);
  // The ProgID goes with the class when it still names this class.
  if (auto progId = readString(root, base + L"\\ProgID")) {
    auto named = readString(root, wide(*progId) + L"\\CLSID");
    if (named && Guid::parse(*named) == clsid) deleteTree(root, wide(*progId));
  }
  deleteTree(root, base);
}

SYSKIND thisSysKind() {
#ifdef _WIN64
  return SYS_WIN64;
#else
  return SYS_WIN32;
#endif
}

bool parseVersion(const std::string& v, ::WORD* major, ::WORD* minor) {
  auto dot = v.find('.');
  if (dot == std::string::npos) return false;
  try {
    *major = static_cast<::WORD>(std::stoul(v.substr(0, dot), nullptr, 16));
    *minor = static_cast<::WORD>(std::stoul(v.substr(dot + 1), nullptr, 16));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The objects this process registered as running, with the cookies that revoke them.
struct Running {
  std::mutex lock;
  std::multimap<std::string, std::pair<IUnknown*, ::DWORD>> cookies;
};
Running& running() {
  static Running r;
  return r;
}

}  // namespace

ClassRegistry& ClassRegistry::current() {
  static ClassRegistry registry;
  return registry;
}

std::string ClassRegistry::defaultPath() {
  return "HKEY_CLASSES_ROOT";
}

void ClassRegistry::useFile(std::string path) {
  path_ = std::move(path);
}

const std::string& ClassRegistry::file() const {
  if (path_.empty()) path_ = defaultPath();
  return path_;
}

void ClassRegistry::registerClass(const ClassEntry& entry, bool) {
  win32::ClassRoots roots;
  // Another class that held the ProgID gives it up.
  if (!entry.progId.empty())
    if (auto holder = findProgId(entry.progId); holder && holder->clsid != entry.clsid) {
      eraseClass(roots.machine, holder->clsid);
      eraseClass(roots.user, holder->clsid);
      deleteTree(roots.user, wide(entry.progId));
    }
  LONG rc = roots.machine ? writeClass(roots.machine, entry) : ERROR_ACCESS_DENIED;
  if (win32::writeDenied(rc)) {
    eraseClass(roots.machine, entry.clsid);
    rc = roots.userForWrite() ? writeClass(roots.user, entry) : ERROR_ACCESS_DENIED;
  }
  if (rc != ERROR_SUCCESS) {
    eraseClass(roots.user, entry.clsid);
    raise(REGDB_E_WRITEREGDB, "the class " + entry.clsid.str() + " cannot be written");
  }
}

void ClassRegistry::unregisterClass(const Guid& clsid) {
  win32::ClassRoots roots;
  eraseClass(roots.machine, clsid);
  eraseClass(roots.user, clsid);
}

void ClassRegistry::registerTypeLib(const TypeLibEntry& entry, bool) {
  std::wstring path = wide(entry.path);
  ITypeLib* lib = nullptr;
  HRESULT h = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib);
  if (FAILED(h)) raise(h, "the type library of " + entry.path + " does not load");
  h = ::RegisterTypeLib(lib, path.data(), nullptr);
  if (FAILED(h)) h = ::RegisterTypeLibForUser(lib, path.data(), nullptr);
  lib->Release();
  if (FAILED(h)) raise(h, "the type library of " + entry.path + " cannot be registered");
}

void ClassRegistry::unregisterTypeLib(const Guid& libid) {
  auto found = findTypeLib(libid);
  if (!found) return;
  ::WORD major = 0, minor = 0;
  if (!parseVersion(found->version, &major, &minor)) return;
  // Registered with the library's locale, or neutral.
  for (::LCID lcid : {::LCID(0x0409), ::LCID(0)}) {
    ::UnRegisterTypeLib(sysGuid(libid), major, minor, lcid, thisSysKind());
    ::UnRegisterTypeLibForUser(sysGuid(libid), major, minor, lcid, thisSysKind());
  }
  // What may remain of the library's own key.
  win32::ClassRoots roots;
  for (HKEY root : {roots.machine, roots.user}) {
    std::wstring key = L"TypeLib\\" + wide(libid.str());
    Key k;
    if (root && ::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, k.out()) == ERROR_SUCCESS) {
      ::DWORD subkeys = 0;
      ::RegQueryInfoKeyW(k.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr);
      if (subkeys == 0) deleteTree(root, key);
    }
  }
}

std::optional<ClassEntry> ClassRegistry::findClass(const Guid& clsid) const {
  std::wstring base = clsidKey(clsid);
  ClassEntry e;
  e.clsid = clsid;
  bool any = false;
  if (auto v = readString(HKEY_CLASSES_ROOT, base + L"\\InprocServer32")) {
    e.inprocServer = *v;
    e.threadingModel =
        readString(HKEY_CLASSES_ROOT, base + L"\\InprocServer32", L"ThreadingModel").value_or("");
    any = true;
  }
  if (auto v = readString(HKEY_CLASSES_ROOT, base + L"\\LocalServer32")) {
    e.localServer = *v;
    any = true;
  }
  if (auto v = readString(HKEY_CLASSES_ROOT, base + L"\\ProgID")) e.progId = *v;
  if (auto v = readString(HKEY_CLASSES_ROOT, base + L"\\TypeLib"))
    e.typeLib = Guid::parse(*v).value_or(Guid{});
  if (!any && e.progId.empty()) return std::nullopt;
  return e;
}

std::optional<ClassEntry> ClassRegistry::findProgId(std::string_view progId) const {
  auto clsid = readString(HKEY_CLASSES_ROOT, wide(progId) + L"\\CLSID");
  if (!clsid) return std::nullopt;
  auto guid = Guid::parse(*clsid);
  if (!guid) return std::nullopt;
  if (auto e = findClass(*guid)) return e;
  ClassEntry e;
  e.clsid = *guid;
  e.progId = std::string(progId);
  return e;
}

std::optional<TypeLibEntry> ClassRegistry::findTypeLib(const Guid& libid) const {
  std::wstring key = L"TypeLib\\" + wide(libid.str());
  Key k;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, k.out()) != ERROR_SUCCESS)
    return std::nullopt;
  wchar_t name[64];
  ::DWORD n = 64;
  if (::RegEnumKeyExW(k.get(), 0, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  TypeLibEntry e;
  e.libid = libid;
  e.version = narrow(name);
  std::wstring ver = key + L"\\" + name;
  e.helpString = readString(HKEY_CLASSES_ROOT, ver).value_or("");
#ifdef _WIN64
  const wchar_t* sys = L"\\win64";
#else
  const wchar_t* sys = L"\\win32";
#endif
  // The path is kept under the locale's subkey (hexadecimal), beside FLAGS and HELPDIR.
  Key v;
  if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, ver.c_str(), 0, KEY_READ, v.out()) == ERROR_SUCCESS) {
    for (::DWORD i = 0;; ++i) {
      wchar_t sub[64];
      ::DWORD len = 64;
      if (::RegEnumKeyExW(v.get(), i, sub, &len, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      if (auto path = readString(HKEY_CLASSES_ROOT, ver + L"\\" + sub + sys)) {
        e.path = *path;
        break;
      }
    }
  }
  return e;
}

std::vector<ClassEntry> ClassRegistry::classes() const {
  // The system registry holds every class of the machine; a listing is not offered here.
  return {};
}

std::vector<TypeLibEntry> ClassRegistry::typeLibs() const {
  return {};
}

void installLocalServer(const std::string& name, LocalServerFactory) {
  raise(E_NOTIMPL, "a local server is a program registered as LocalServer32: " + name);
}

void uninstallLocalServer(const std::string&) {}

void registerActiveObject(const Guid& clsid, const ComPtr<IDispatch>& object) {
  if (!object) return;
  ::DWORD cookie = 0;
  auto* unknown = reinterpret_cast<::IUnknown*>(object.get());
  // Weakly: the table keeps no client's connection alive, so that a server started for its clients
  // sees when the last of them has let go.
  HRESULT h = ::RegisterActiveObject(unknown, sysGuid(clsid), ACTIVEOBJECT_WEAK, &cookie);
  if (FAILED(h)) raise(h, "the object cannot be registered as running");
  std::lock_guard<std::mutex> g(running().lock);
  running().cookies.emplace(clsid.str(), std::make_pair(object.get(), cookie));
}

void revokeActiveObject(const Guid& clsid, IUnknown* object) {
  std::vector<::DWORD> revoke;
  {
    std::lock_guard<std::mutex> g(running().lock);
    auto [from, to] = running().cookies.equal_range(clsid.str());
    for (auto it = from; it != to;) {
      if (!object || sameObject(it->second.first, object)) {
        revoke.push_back(it->second.second);
        it = running().cookies.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (::DWORD c : revoke) ::RevokeActiveObject(c, nullptr);
}

HRESULT clsidFromProgId(std::string_view progId, Guid* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = Guid{};
  std::wstring w = wide(progId);
  HRESULT h = ::CLSIDFromProgID(w.c_str(), reinterpret_cast<GUID*>(clsid));
  if (FAILED(h)) return failWith(h, "no class is registered as " + std::string(progId));
  return S_OK;
}

HRESULT coCreateInstance(const Guid& clsid, const Guid& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return ::CoCreateInstance(sysGuid(clsid), nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                            sysGuid(iid), out);
}

HRESULT getActiveObject(const Guid& clsid, ComPtr<IDispatch>* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  ::IUnknown* unknown = nullptr;
  HRESULT h = ::GetActiveObject(sysGuid(clsid), nullptr, &unknown);
  if (FAILED(h) || !unknown) return FAILED(h) ? h : MK_E_UNAVAILABLE;
  void* dispatch = nullptr;
  h = unknown->QueryInterface(::IID_IDispatch, &dispatch);
  unknown->Release();
  if (FAILED(h)) return h;
  *out = ComPtr<IDispatch>::adopt(static_cast<IDispatch*>(dispatch));
  return S_OK;
}

void* loadLibrarySymbol(const std::string& path, const char* symbol, std::string* error) {
  HMODULE module = ::LoadLibraryW(wide(path).c_str());
  if (!module) {
    if (error) *error = path + " does not load (error " + std::to_string(::GetLastError()) + ")";
    return nullptr;
  }
  auto* p = reinterpret_cast<void*>(::GetProcAddress(module, symbol));
  if (!p && error) *error = path + " exports no " + symbol;
  return p;
}

}  // namespace ole
