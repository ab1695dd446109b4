#include "cli/host/executable_folder.h"

#include <filesystem>
#include <system_error>

#include "cli/host/utf8_path.h"

namespace cli {

std::string executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : utf8Path(exe.parent_path());
}

}  // namespace cli
