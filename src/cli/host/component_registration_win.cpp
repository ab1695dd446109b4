// The Windows side of the component's activation: K72058.dll beside the tool, registered for the
// current user when the system's registry names no library for "K72058.Module" (or one that is
// gone).
#include <filesystem>
#include <system_error>

#include "cli/host/component_activation.h"
#include "cli/host/executable_folder.h"
#include "cli/host/user_classes_win.h"
#include "cli/host/utf8_path.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"

// After the automation layer's headers, whose names the system's macros would replace.
#include <windows.h>

namespace cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibraryFile = "K72058.dll";

bool registeredLibraryIsThere() {
  try {
    auto entry = ole::ClassRegistry::current().findProgId(ComponentActivation::kModuleProgId);
    std::error_code ec;
    return entry && !entry->inprocServer.empty() &&
           fs::is_regular_file(pathFromUtf8(entry->inprocServer), ec);
  } catch (const ole::Error&) {
    return false;
  }
}

[[noreturn]] void cannotRegister(const std::string& library, const std::string& why) {
  throw ole::Error(ole::vb::CantCreateObject, u"k72058",
                   text::utf16("K72058.Module is not registered, and the component library " +
                               library + " cannot be registered: " + why));
}

}  // namespace

std::string ComponentActivation::builtLibrary() {
  std::string folder = executableFolder();
  if (folder.empty()) return kLibraryFile;
  return utf8Path(pathFromUtf8(folder) / kLibraryFile);
}

void ComponentActivation::ensureRegistered() {
  if (own_ || registeredLibraryIsThere()) return;
  std::string library = builtLibrary();
  std::error_code ec;
  if (!fs::is_regular_file(pathFromUtf8(library), ec)) cannotRegister(library, "it is not there");
  // Kept loaded: the class's objects come from this very module.
  HMODULE module = ::LoadLibraryW(pathFromUtf8(library).c_str());
  if (!module)
    cannotRegister(library, "it does not load (error " + std::to_string(::GetLastError()) + ")");
  auto entry = [&](const char* name) {
    auto fn = reinterpret_cast<ole::DllRegisterServerFn>(
        reinterpret_cast<void*>(::GetProcAddress(module, name)));
    if (!fn) cannotRegister(library, std::string("it exports no ") + name);
    return fn;
  };
  auto registerServer = entry("DllRegisterServer");
  auto unregisterServer = entry("DllUnregisterServer");
  own_ = true;
  {
    UserClasses user;
    if (user.redirected()) {
      ole::setErrorInfo(std::nullopt);
      ole::check(registerServer());
    }
  }
  if (registeredLibraryIsThere()) return;
  // A system whose classes do not show the user's (Wine's HKEY_CLASSES_ROOT is the machine's
  // alone) cannot create a class registered there: the user's registration is taken back and the
  // library registers itself as regsvr32 has it do, machine-wide where that may be written.
  {
    UserClasses user;
    if (user.redirected()) unregisterServer();
  }
  ole::setErrorInfo(std::nullopt);
  ole::check(registerServer());
  if (!registeredLibraryIsThere())
    cannotRegister(library, "its registration does not name it for K72058.Module");
}

}  // namespace cli
