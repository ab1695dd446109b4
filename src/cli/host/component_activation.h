#pragma once
#include <string>

#include "contract/host_interfaces.h"
#include "platform/automation/unknown.h"

namespace cli {

class RunFolder;

// Creates Module as a host does: by its ProgID through the class registry, then queries it for
// AbstractModule. When "K72058.Module" is not registered (or names a library file that is gone),
// the tool registers the library it was built with. On Linux into a registry of its own for the
// run, kept in the run's temporary folder: the user's registry is read, never written. On
// Windows the library beside the tool is registered for the current user
// (HKCU\Software\Classes), as a user without administrator rights installs it.
class ComponentActivation {
 public:
  static constexpr const char* kModuleProgId = "K72058.Module";

  explicit ComponentActivation(RunFolder& run) : run_(run) {}

  // Raises ole::Error: 429 when the class cannot be created, 430 when it has no AbstractModule.
  ole::ComPtr<k90000::AbstractModule> createModule();

  // The library the tool was built with: libK72058.so beside the executable, else the build's;
  // on Windows K72058.dll beside the executable.
  static std::string builtLibrary();
  // True once the tool has registered the library itself (on Linux: switched to its own
  // registry).
  bool ownRegistry() const { return own_; }

 private:
  void ensureRegistered();
  RunFolder& run_;
  bool own_ = false;
};

}  // namespace cli
