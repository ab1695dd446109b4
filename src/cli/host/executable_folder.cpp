#include "cli/host/executable_folder.h"

#include <filesystem>
#include <system_error>

namespace cli {

std::string executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace cli
