// Registration of WINWORD.EXE as Word's local server, in the system registry.
#include <windows.h>
// After windows.h.
#include "platform/win32/class_roots.h"

#include "platform/win32/word/word_server.h"

namespace eword::server {

namespace {

constexpr const wchar_t* kClsid = L"{000209FF-0000-0000-C000-000000000046}";
constexpr const wchar_t* kProgId = L"Word.Application.11";
constexpr const wchar_t* kIndependentProgId = L"Word.Application";
constexpr const wchar_t* kDescription = L"Microsoft Word Application";

std::wstring clsidKey() {
  return std::wstring(L"CLSID\\") + kClsid;
}

LONG writeValue(HKEY root, const std::wstring& path, const wchar_t* name,
                const std::wstring& value) {
  HKEY k = nullptr;
  LONG rc = ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                              nullptr, &k, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = ::RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(k);
  return rc;
}

std::wstring readValue(HKEY root, const std::wstring& path) {
  wchar_t buf[256] = {};
  DWORD bytes = sizeof buf - sizeof(wchar_t);
  if (::RegGetValueW(root, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buf, &bytes) !=
      ERROR_SUCCESS)
    return {};
  return buf;
}

void deleteTree(HKEY root, const std::wstring& path) {
  ::RegDeleteTreeW(root, path.c_str());
  ::RegDeleteKeyW(root, path.c_str());
}

LONG writeAll(HKEY root, const std::wstring& program) {
  const std::wstring base = clsidKey();
  const std::wstring server = L"\"" + program + L"\" /Automation";
  struct Value {
    std::wstring path;
    const wchar_t* name;
    std::wstring value;
  };
  const Value values[] = {
      {base, nullptr, kDescription},
      {base + L"\\LocalServer32", nullptr, server},
      {base + L"\\ProgID", nullptr, kProgId},
      {base + L"\\VersionIndependentProgID", nullptr, kIndependentProgId},
      {kProgId, nullptr, kDescription},
      {std::wstring(kProgId) + L"\\CLSID", nullptr, kClsid},
      {kIndependentProgId, nullptr, kDescription},
      {std::wstring(kIndependentProgId) + L"\\CLSID", nullptr, kClsid},
      {std::wstring(kIndependentProgId) + L"\\CurVer", nullptr, kProgId},
  };
  for (const Value& v : values)
    if (LONG rc = writeValue(root, v.path, v.name, v.value); rc != ERROR_SUCCESS) return rc;
  return ERROR_SUCCESS;
}

void eraseAll(HKEY root) {
  if (!root) return;
  for (const wchar_t* progId : {kProgId, kIndependentProgId})
    if (_wcsicmp(readValue(root, std::wstring(progId) + L"\\CLSID").c_str(), kClsid) == 0)
      deleteTree(root, progId);
  deleteTree(root, clsidKey());
}

}  // namespace

long registerServer(const std::wstring& program) {
  win32::ClassRoots roots;
  LONG rc = roots.machine ? writeAll(roots.machine, program) : ERROR_ACCESS_DENIED;
  if (win32::writeDenied(rc)) {
    // A user without the right to the machine's classes registers Word for himself.
    eraseAll(roots.machine);
    rc = roots.userForWrite() ? writeAll(roots.user, program) : ERROR_ACCESS_DENIED;
  }
  if (rc != ERROR_SUCCESS) {
    eraseAll(roots.machine);
    eraseAll(roots.user);
  }
  return rc;
}

long unregisterServer() {
  win32::ClassRoots roots;
  eraseAll(roots.machine);
  eraseAll(roots.user);
  return ERROR_SUCCESS;
}

}  // namespace eword::server
