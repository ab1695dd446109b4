#include "platform/machine/scratch_folders.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

struct ScratchFolders {
  std::mutex lock;
  std::vector<std::string> folders;
  bool ending = false;
};

// Never destroyed: a signal may end the process while static objects are being destroyed.
ScratchFolders& registry() {
  static ScratchFolders* r = new ScratchFolders;
  return *r;
}

// A file the process is writing at that moment may land in a folder being removed; a folder found
// not empty is tried again.
void removeTree(const std::string& path) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (!fs::exists(path, ec)) return;
  }
}

}  // namespace

std::string makeScratchFolder(const std::string& prefix) {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  if (r.ending) return {};
  std::error_code ec;
  fs::path tmp = fs::temp_directory_path(ec);
  if (ec) tmp = "/tmp";
  std::string pattern = (tmp / (prefix + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return {};
  r.folders.push_back(pattern);
  return pattern;
}

void removeScratchFolder(const std::string& path) {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  removeTree(path);
  r.folders.erase(std::remove(r.folders.begin(), r.folders.end(), path), r.folders.end());
}

void removeEveryScratchFolder() {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.ending = true;
  for (const auto& f : r.folders) removeTree(f);
  r.folders.clear();
}

}  // namespace platform
