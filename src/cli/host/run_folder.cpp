#include "cli/host/run_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "cli/host/utf8_path.h"
#include "platform/automation/error.h"
#include "platform/machine/scratch_folders.h"

namespace cli {

namespace fs = std::filesystem;

RunFolder::~RunFolder() {
  if (!root_.empty()) platform::removeScratchFolder(root_);
}

const std::string& RunFolder::root() {
  if (root_.empty()) {
    std::string made = platform::makeScratchFolder("k72058-");
    if (made.empty())
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       u"The temporary folder of the run cannot be made.");
    root_ = made;
  }
  return root_;
}

const std::string& RunFolder::workFolder() {
  if (work_.empty()) {
    fs::path w = pathFromUtf8(root()) / "work";
    std::error_code ec;
    fs::create_directories(w, ec);
    work_ = utf8Path(w) + "/";
  }
  return work_;
}

std::string RunFolder::registryFile() {
  return utf8Path(pathFromUtf8(root()) / "registry.json");
}

}  // namespace cli
