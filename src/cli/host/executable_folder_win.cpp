#include "cli/host/executable_folder.h"

#include <windows.h>

#include <filesystem>
#include <string>

#include "cli/host/utf8_path.h"

namespace cli {

std::string executableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return utf8Path(std::filesystem::path(path).parent_path());
}

}  // namespace cli
