#include "cli/host/exercise_files.h"

#include <filesystem>
#include <system_error>

#include "cli/exercise_catalogue.h"
#include "cli/host/utf8_path.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"

namespace cli {

namespace fs = std::filesystem;

std::string dataFolder() {
  if (std::string d = environmentUtf8("K72058_DATA_DIR"); !d.empty()) return d;
  return std::string(K72058_SOURCE_DIR) + "/data";
}

std::vector<std::string> workFileSources(int question) {
  std::vector<std::string> out;
  if (const Exercise* e = exercise(question))
    for (const auto& f : e->files) out.push_back(f.source);
  return out;
}

std::vector<std::string> deliverExerciseFiles(int question, const std::string& folder) {
  std::vector<std::string> missing;
  auto sources = workFileSources(question);
  if (sources.empty()) return missing;
  fs::path target = pathFromUtf8(win::nativePath(text::utf16(folder)));
  if (target.empty()) target = ".";
  std::error_code ec;
  fs::create_directories(target, ec);
  for (const auto& name : sources) {
    fs::path from = pathFromUtf8(dataFolder()) / "exercises" / pathFromUtf8(name);
    if (!fs::is_regular_file(from, ec)) {
      missing.push_back(name);
      continue;
    }
    fs::path to = target / pathFromUtf8(name);
    // A fresh copy: whatever stands there (even read-only) is replaced.
    fs::remove(to, ec);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
      throw ole::Error(ole::vb::PathFileAccessError, u"k72058",
                       text::utf16("The exercise file " + name + " cannot be copied to " +
                                   utf8Path(to) + ": " + ec.message()));
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  }
  return missing;
}

}  // namespace cli
