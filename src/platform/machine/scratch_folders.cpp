#include "platform/machine/scratch_folders.h"

#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

struct ScratchFolder {
  std::string path;
  pid_t owner;  // the process that made it: a process forked from it inherits the list
};

struct ScratchFolders {
  std::mutex lock;
  std::vector<ScratchFolder> folders;
  bool ending = false;
};

ScratchFolders* gRegistry = nullptr;

// The list is left whole to a process forked from this one, its lock free (nothing is allocated
// or freed between fork and exec). The child never removes the folders of its parent's.
void beforeFork() {
  gRegistry->lock.lock();
}
void afterFork() {
  gRegistry->lock.unlock();
}

// Never destroyed: a signal may end the process while static objects are being destroyed.
ScratchFolders& registry() {
  static ScratchFolders* r = [] {
    gRegistry = new ScratchFolders;
    ::pthread_atfork(beforeFork, afterFork, afterFork);
    return gRegistry;
  }();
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
  r.folders.push_back({pattern, ::getpid()});
  return pattern;
}

void removeScratchFolder(const std::string& path) {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  const pid_t self = ::getpid();
  auto it = std::find_if(r.folders.begin(), r.folders.end(),
                         [&](const ScratchFolder& f) { return f.path == path; });
  if (it == r.folders.end()) return;
  if (it->owner == self) removeTree(path);
  r.folders.erase(it);
}

void removeEveryScratchFolder() {
  ScratchFolders& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.ending = true;
  const pid_t self = ::getpid();
  for (const auto& f : r.folders)
    if (f.owner == self) removeTree(f.path);
  r.folders.clear();
}

}  // namespace platform
