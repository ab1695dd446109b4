#pragma once

namespace cli {

// While an object of this class lives, the classes of this process's registry writes are the
// current user's: HKEY_CLASSES_ROOT and the machine's HKEY_LOCAL_MACHINE\Software\Classes both
// lead to HKEY_CURRENT_USER\Software\Classes. A library's DllRegisterServer called meanwhile
// registers it for the current user, as a user without administrator rights installs a class.
class UserClasses {
 public:
  UserClasses();
  ~UserClasses();
  UserClasses(const UserClasses&) = delete;
  UserClasses& operator=(const UserClasses&) = delete;
  // False when the user's classes could not be opened (nothing is redirected then).
  bool redirected() const { return redirected_; }

 private:
  void* classes_ = nullptr;  // HKCU\Software\Classes
  void* user_ = nullptr;     // HKCU
  bool redirected_ = false;
};

}  // namespace cli
