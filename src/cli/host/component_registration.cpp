// The Linux side of the component's activation: the library the tool was built with, registered
// into a registry file of the run's own when the user's registry does not name a library.
#include <filesystem>
#include <system_error>

#include "cli/host/component_activation.h"
#include "cli/host/executable_folder.h"
#include "cli/host/run_folder.h"
#include "cli/host/utf8_path.h"
#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/automation/inproc_servers.h"
#include "platform/unicode/unicode.h"

namespace cli {

namespace fs = std::filesystem;

std::string ComponentActivation::builtLibrary() {
  std::string besides = executableFolder();
  std::error_code ec;
  if (!besides.empty()) {
    fs::path p = pathFromUtf8(besides) / "libK72058.so";
    if (fs::is_regular_file(p, ec)) return utf8Path(p);
  }
  return K72058_LIBRARY_PATH;
}

void ComponentActivation::ensureRegistered() {
  if (own_) return;
  try {
    auto entry = ole::ClassRegistry::current().findProgId(kModuleProgId);
    std::error_code ec;
    if (entry && !entry->inprocServer.empty() &&
        fs::is_regular_file(pathFromUtf8(entry->inprocServer), ec))
      return;
  } catch (const ole::Error&) {
    // An unreadable registry is no registration: the tool uses its own.
  }
  own_ = true;
  ole::ClassRegistry::current().useFile(run_.registryFile());
  std::string library = builtLibrary();
  std::string why;
  void* fn = ole::InprocServers::current().symbol(library, "DllRegisterServer", &why);
  if (!fn)
    throw ole::Error(
        ole::vb::CantCreateObject, u"k72058",
        text::utf16("The component library " + library + " cannot be registered: " + why));
  ole::setErrorInfo(std::nullopt);
  ole::HRESULT h = reinterpret_cast<ole::DllRegisterServerFn>(fn)();
  ole::check(h);
}

}  // namespace cli
