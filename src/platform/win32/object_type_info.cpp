// The type information of this system's objects on Windows: an oleaut32 ITypeInfo naming each
// object's class, so that a client in another process or module (Visual Basic's TypeName reads
// GetDocumentation of MEMBERID_NIL) learns the class as it does of any automation object. The
// information describes; it binds nothing: calls still go through GetIDsOfNames and Invoke.
#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"

// After the automation layer's headers, whose names the system's macros would replace.
#include <oaidl.h>
#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

GUID systemGuid(const ole::Guid& g) {
  static_assert(sizeof(GUID) == sizeof(ole::Guid));
  GUID out;
  std::memcpy(&out, &g, sizeof out);
  return out;
}

// The type library of the module this code is linked into (K72058.dll holds its own as a
// resource); nullptr for a module without one.
::ITypeLib* ownLibrary() {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&ownLibrary), &module))
    return nullptr;
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return nullptr;
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);  // cut at the buffer's size: a longer path
  }
  ::ITypeLib* lib = nullptr;
  if (FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, &lib))) return nullptr;
  return lib;
}

// IDispatch's own type information (stdole's), the base of a dispatch interface; nullptr when
// stdole is not registered.
::ITypeInfo* dispatchTypeInfo() {
  static const GUID stdole = systemGuid(ole::Guid::of("{00020430-0000-0000-C000-000000000046}"));
  ::ITypeLib* lib = nullptr;
  if (FAILED(LoadRegTypeLib(stdole, 2, 0, LOCALE_NEUTRAL, &lib))) return nullptr;
  ::ITypeInfo* info = nullptr;
  if (FAILED(lib->GetTypeInfoOfGuid(IID_IDispatch, &info))) info = nullptr;
  lib->Release();
  return info;
}

// A dispatch interface of a class's name, without members (the object's own GetIDsOfNames knows
// them), in a type library of its own made in memory (kept with it in `lib`). Its GUID is drawn
// anew in each process: two classes never share one.
HRESULT makeClassInfo(const std::u16string& name, ::ICreateTypeLib2*& lib, ::ITypeInfo** out) {
  *out = nullptr;
  lib = nullptr;
  HRESULT hr = CreateTypeLib2(sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, L"classes.tlb", &lib);
  if (FAILED(hr)) return hr;
  std::wstring wide(name.begin(), name.end());
  ::ICreateTypeInfo* create = nullptr;
  hr = lib->CreateTypeInfo(wide.data(), TKIND_DISPATCH, &create);
  if (SUCCEEDED(hr)) {
    GUID guid;
    if (SUCCEEDED(CoCreateGuid(&guid))) create->SetGuid(guid);
    if (::ITypeInfo* base = dispatchTypeInfo()) {
      HREFTYPE ref = 0;
      if (SUCCEEDED(create->AddRefTypeInfo(base, &ref))) create->AddImplType(0, ref);
      base->Release();
    }
    hr = create->LayOut();
    if (SUCCEEDED(hr)) hr = create->QueryInterface(IID_ITypeInfo, reinterpret_cast<void**>(out));
    create->Release();
  }
  if (FAILED(hr)) {
    lib->Release();
    lib = nullptr;
  }
  return hr;
}

// What has been found or made, kept for the process's life; one lock for every apartment.
struct Cache {
  std::mutex lock;
  bool ownLoaded = false;
  ::ITypeLib* own = nullptr;
  std::unordered_map<ole::Guid, ::ITypeInfo*, ole::GuidHash> described;  // nullptr: not there
  struct Made {
    ::ICreateTypeLib2* lib;
    ::ITypeInfo* info;
  };
  std::unordered_map<std::u16string, Made> named;
};

Cache& cache() {
  static Cache* c = new Cache;  // never destroyed: handed-out information may outlive statics
  return *c;
}

// The interface of the module's type library, when it has it.
::ITypeInfo* describedInfo(Cache& c, const ole::Guid& iid) {
  auto it = c.described.find(iid);
  if (it != c.described.end()) return it->second;
  if (!c.ownLoaded) {
    c.own = ownLibrary();
    c.ownLoaded = true;
  }
  ::ITypeInfo* info = nullptr;
  if (c.own && FAILED(c.own->GetTypeInfoOfGuid(systemGuid(iid), &info))) info = nullptr;
  c.described.emplace(iid, info);
  return info;
}

}  // namespace

ole::HRESULT ole::typeInfoCount(uint32_t* count) {
  if (!count) return E_POINTER;
  *count = 1;
  return S_OK;
}

ole::HRESULT ole::typeInfoOf(const ObjectInfo& object, uint32_t index, void** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (index != 0) return DISP_E_BADINDEX;
  Cache& c = cache();
  std::lock_guard<std::mutex> hold(c.lock);
  ::ITypeInfo* found = nullptr;
  if (const Guid* iid = object.describedBy()) found = describedInfo(c, *iid);
  if (!found) {
    std::u16string name = object.className();
    auto it = c.named.find(name);
    if (it != c.named.end()) {
      found = it->second.info;
    } else {
      ::ICreateTypeLib2* lib = nullptr;
      HRESULT hr = makeClassInfo(name, lib, &found);
      if (FAILED(hr)) return hr;
      c.named.emplace(std::move(name), Cache::Made{lib, found});
    }
  }
  found->AddRef();
  *info = found;
  return S_OK;
}
