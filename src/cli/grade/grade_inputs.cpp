/*
 * Turns a list of paths into a flat list of files, one argument at a time. A path that is not a
 * folder passes through unchanged; a folder is walked, filtered and sorted on its own before it is
 * appended. A file reached through two arguments is listed twice.
 */
#include "cli/grade/grade_inputs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/host/utf8_path.h"

namespace cli {

namespace fs = std::filesystem;

namespace {

bool isWordFile(const fs::path& p) {
  std::string ext = utf8Path(p.extension());
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  // Word's owner file of an open document, "~$name.docx", is no learner's work.
  return ext.rfind(".doc", 0) == 0 && utf8Path(p.filename()).rfind("~$", 0) != 0;
}

}  // namespace

std::vector<std::string> gradeInputs(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  for (const auto& a : arguments) {
    std::error_code ec;
    const fs::path folder = pathFromUtf8(a);
    if (!fs::is_directory(folder, ec)) {
      files.push_back(a);
      continue;
    }
    std::vector<std::string> found;
    // With error codes nothing here throws for a failed open or advance: the loop ends and the
    // files found so far are kept.
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
      // Separate from ec, so that an entry whose status cannot be read is passed over without
      // ending the walk.
      std::error_code fec;
      if (it->is_regular_file(fec) && isWordFile(it->path())) found.push_back(utf8Path(it->path()));
    }
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

}  // namespace cli
