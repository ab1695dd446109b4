#include "cli/host/run_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/automation/error.h"

namespace cli {

namespace fs = std::filesystem;

RunFolder::~RunFolder() {
  if (root_.empty()) return;
  std::error_code ec;
  fs::remove_all(root_, ec);
}

const std::string& RunFolder::root() {
  if (root_.empty()) {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    std::string pattern = (tmp / "k72058-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       u"The temporary folder of the run cannot be made.");
    root_ = pattern;
  }
  return root_;
}

const std::string& RunFolder::workFolder() {
  if (work_.empty()) {
    fs::path w = fs::path(root()) / "work";
    std::error_code ec;
    fs::create_directories(w, ec);
    work_ = w.string() + "/";
  }
  return work_;
}

std::string RunFolder::registryFile() {
  return (fs::path(root()) / "registry.json").string();
}

}  // namespace cli
