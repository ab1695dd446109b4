#include "cli/host/user_classes_win.h"

#include <windows.h>

namespace cli {

UserClasses::UserClasses() {
  HKEY classes = nullptr, user = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &classes,
                        nullptr) != ERROR_SUCCESS)
    return;
  // A key of its own for the user's root (HKEY_CURRENT_USER itself is a predefined key, which
  // cannot stand in for another).
  if (::RegOpenCurrentUser(KEY_ALL_ACCESS, &user) != ERROR_SUCCESS) {
    ::RegCloseKey(classes);
    return;
  }
  classes_ = classes;
  user_ = user;
  redirected_ = ::RegOverridePredefKey(HKEY_CLASSES_ROOT, classes) == ERROR_SUCCESS &&
                ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, user) == ERROR_SUCCESS;
}

UserClasses::~UserClasses() {
  ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
  ::RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
  if (user_) ::RegCloseKey(static_cast<HKEY>(user_));
  if (classes_) ::RegCloseKey(static_cast<HKEY>(classes_));
}

}  // namespace cli
