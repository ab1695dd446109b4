#pragma once
// The registry roots a class may be registered in: the machine's classes, then the user's
// (HKCU\Software\Classes), for a user without the right to write the machine's. Include after
// windows.h.

namespace win32 {

struct ClassRoots {
  HKEY machine = nullptr;
  HKEY user = nullptr;
  ClassRoots() {
    ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, KEY_READ | KEY_WRITE, &machine);
    if (!machine) ::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes", 0, KEY_READ, &machine);
    ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, KEY_READ | KEY_WRITE, &user);
  }
  ClassRoots(const ClassRoots&) = delete;
  ClassRoots& operator=(const ClassRoots&) = delete;
  // The user's classes, made when a registration is the first to write there.
  HKEY userForWrite() {
    if (!user)
      ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &user, nullptr);
    return user;
  }
  ~ClassRoots() {
    if (machine) ::RegCloseKey(machine);
    if (user) ::RegCloseKey(user);
  }
};

// A write the registry refused for want of rights (then the user's classes are tried).
inline bool writeDenied(LONG rc) {
  return rc == ERROR_ACCESS_DENIED || rc == ERROR_WRITE_PROTECT;
}

}  // namespace win32
