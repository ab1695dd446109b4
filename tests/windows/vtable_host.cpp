// A host as an early-bound Visual Basic host is: it creates the Module by its ProgID through
// the registry, asks for the host interface AbstractModule and calls it through its function
// table, then asks ISupportErrorInfo before it reads the error information. One line a step;
// scripts/test-windows.sh compares them with vtable_host.expected.
#include <windows.h>
// After windows.h.
#include <oleauto.h>

#include <cstdio>
#include <cwchar>
#include <string>

// The host's interface is declared outside an unnamed namespace: a type of its own translation
// unit that nothing there implements would let the compiler take every call on it for unreachable.
// The host's interface, as its type library describes it (slots 7 to 14).
const IID kIidAbstractModule = {
    0xb89debfe, 0x53ac, 0x11d3, {0x9c, 0x0a, 0x00, 0x40, 0x33, 0xa6, 0x58, 0x46}};
struct AbstractModule : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_BravoNuance(VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Complement(IDispatch** result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CauseErreur(BSTR* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ErreurGenerale(VARIANT_BOOL* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE Fermer() = 0;
  virtual HRESULT STDMETHODCALLTYPE InitQuestion(LONG ilQuestion, BSTR isPathDossier,
                                                 IDispatch** ioApplication, LONG* ioHandleLogiciel,
                                                 BSTR isPathModele) = 0;
  virtual HRESULT STDMETHODCALLTYPE Quitter(IDispatch** ioApplication, LONG* ioHandleLogiciel) = 0;
  virtual HRESULT STDMETHODCALLTYPE TestePoint() = 0;
};

namespace {

std::string utf8(BSTR b) {
  if (!b) return {};
  int n = ::WideCharToMultiByte(CP_UTF8, 0, b, static_cast<int>(::SysStringLen(b)), nullptr, 0,
                                nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, b, static_cast<int>(::SysStringLen(b)), s.data(), n, nullptr,
                        nullptr);
  return s;
}

std::string narrow(const wchar_t* w) {
  int n = ::WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n > 0 ? n - 1 : 0), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  return s;
}

std::string visible(std::string s) {
  std::string out;
  for (char c : s) out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : std::string(1, c);
  return out;
}

// What the host reads after a failed call: whether the interface reports through the error
// information, then its number (from the status), source and description.
void failure(IUnknown* object, const char* call, HRESULT h) {
  ISupportErrorInfo* support = nullptr;
  bool supported = SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo,
                                                    reinterpret_cast<void**>(&support))) &&
                   support->InterfaceSupportsErrorInfo(kIidAbstractModule) == S_OK;
  if (support) support->Release();
  std::printf("%s 0x%08lX number %ld supports error info %s\n", call, static_cast<unsigned long>(h),
              static_cast<long>(h & 0xFFFF), supported ? "yes" : "no");
  IErrorInfo* info = nullptr;
  if (supported && ::GetErrorInfo(0, &info) == S_OK && info) {
    BSTR source = nullptr, description = nullptr;
    info->GetSource(&source);
    info->GetDescription(&description);
    std::printf("%s source %s\n%s description %s\n", call, visible(utf8(source)).c_str(), call,
                utf8(description).c_str());
    ::SysFreeString(source);
    ::SysFreeString(description);
    info->Release();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // every line out before the next step
  ::CoInitialize(nullptr);
  CLSID clsid;
  HRESULT h = ::CLSIDFromProgID(L"K72058.Module", &clsid);
  std::printf("CLSIDFromProgID 0x%08lX\n", static_cast<unsigned long>(h));
  AbstractModule* module = nullptr;
  h = ::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidAbstractModule,
                         reinterpret_cast<void**>(&module));
  std::printf("CoCreateInstance AbstractModule 0x%08lX\n", static_cast<unsigned long>(h));
  if (FAILED(h) || !module) return 1;

  VARIANT_BOOL general = 1;
  h = module->get_ErreurGenerale(&general);
  std::printf("ErreurGenerale 0x%08lX %d\n", static_cast<unsigned long>(h), general);

  // Its type information: the class's default interface from the library's type library.
  {
    UINT count = 0;
    HRESULT counted = module->GetTypeInfoCount(&count);
    ITypeInfo* info = nullptr;
    h = module->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info);
    BSTR name = nullptr;
    wchar_t guid[40] = L"";
    TYPEATTR* attr = nullptr;
    if (info) info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    if (info && SUCCEEDED(info->GetTypeAttr(&attr))) {
      ::StringFromGUID2(attr->guid, guid, 40);
      info->ReleaseTypeAttr(attr);
    }
    std::printf("GetTypeInfo 0x%08lX count %u: 0x%08lX %s %s\n",
                static_cast<unsigned long>(counted), count, static_cast<unsigned long>(h),
                name ? narrow(name).c_str() : "", narrow(guid).c_str());
    ::SysFreeString(name);
    if (info) info->Release();
    ITypeInfo* beyond = nullptr;
    h = module->GetTypeInfo(1, LOCALE_USER_DEFAULT, &beyond);
    std::printf("GetTypeInfo 1 0x%08lX\n", static_cast<unsigned long>(h));
    if (beyond) beyond->Release();
  }

  std::wstring folder = L"C:\\nowhere\\";
  if (argc > 1) {
    std::string a = argv[1];
    folder.assign(a.begin(), a.end());
  }
  BSTR path = ::SysAllocString(folder.c_str());
  BSTR modele = ::SysAllocString(L"");
  IDispatch* application = nullptr;
  LONG handle = -7;
  h = module->InitQuestion(401, path, &application, &handle, modele);
  if (FAILED(h)) failure(module, "InitQuestion", h);
  std::printf("InitQuestion handle %ld application %s\n", static_cast<long>(handle),
              application ? "set" : "Nothing");

  BSTR cause = nullptr;
  h = module->get_CauseErreur(&cause);
  if (FAILED(h)) failure(module, "CauseErreur", h);
  ::SysFreeString(cause);

  ::SysFreeString(path);
  ::SysFreeString(modele);
  if (application) application->Release();
  ULONG left = module->Release();
  std::printf("Release %lu\n", static_cast<unsigned long>(left));

  // The library the registry names, already loaded: with no object left it may be unloaded.
  wchar_t key[80] = L"CLSID\\", text[40];
  ::StringFromGUID2(clsid, text, 40);
  std::wcscat(key, text);
  std::wcscat(key, L"\\InprocServer32");
  wchar_t file[MAX_PATH] = L"";
  LONG size = sizeof file;
  ::RegQueryValueW(HKEY_CLASSES_ROOT, key, file, &size);
  HMODULE library = ::GetModuleHandleW(file);
  auto canUnload = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
      reinterpret_cast<void*>(::GetProcAddress(library, "DllCanUnloadNow")));
  std::printf("DllCanUnloadNow 0x%08lX\n",
              static_cast<unsigned long>(canUnload ? canUnload() : E_FAIL));

  // Its version resource.
  DWORD ignored = 0, bytes = ::GetFileVersionInfoSizeW(file, &ignored);
  std::string version(bytes, '\0');
  void* value = nullptr;
  UINT length = 0;
  if (bytes && ::GetFileVersionInfoW(file, 0, bytes, version.data()) &&
      ::VerQueryValueW(version.data(), L"\\StringFileInfo\\040904B0\\OriginalFilename", &value,
                       &length))
    std::printf("OriginalFilename %s\n", narrow(static_cast<wchar_t*>(value)).c_str());
  VS_FIXEDFILEINFO* fixed = nullptr;
  if (bytes && ::VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length))
    std::printf("FileVersion %u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS),
                LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
                LOWORD(fixed->dwFileVersionLS));
  ::CoFreeUnusedLibraries();
  ::CoUninitialize();
  return 0;
}
