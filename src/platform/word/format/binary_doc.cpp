#include "platform/word/format/binary_doc.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/unicode/unicode.h"
#include "platform/word/files/native_files.h"
#include "platform/word/files/programs.h"
#include "platform/word/word_object.h"

namespace eword::format {

namespace fs = std::filesystem;

namespace {

constexpr char kConverterVariable[] = "K72058_SOFFICE";
constexpr char kConverterName[] = "soffice";
constexpr char kInputName[] = "document.doc";
constexpr char kOutputName[] = "document.docx";
constexpr char kTarget[] = "docx:MS Word 2007 XML";

[[noreturn]] void conversionFailed(const std::string& why) {
  raiseWordError(WordError::FileCorrupted,
                 u"The file appears to be corrupted. LibreOffice could not convert this Word "
                 u"97-2003 document (" +
                     text::utf16(why) + u").");
}

// A new folder under the system's temporary folder, removed with everything in it when this goes.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    path_ = files::makeTemporaryFolder("k72058-convert-");
    if (path_.empty()) conversionFailed("no temporary folder");
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() { files::removeTemporaryFolder(path_); }
  fs::path path() const { return files::pathOf(path_); }

 private:
  std::string path_;
};

// The file: URL of a local path ("/tmp/a b", "C:\\Temp\\a b"), every byte outside the unreserved
// ones escaped but for a drive's colon.
std::string fileUrl(const fs::path& p) {
  static const char* const hex = "0123456789ABCDEF";
  std::string path = files::utf8Of(p);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || path[0] != '/') path.insert(path.begin(), '/');
  std::string out = "file://";
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    const bool driveColon = c == ':' && i == 2 && std::isalpha(static_cast<unsigned char>(path[1]));
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || driveColon) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> findConverter() {
  if (const char* v = std::getenv(kConverterVariable)) {
    if (!*v || !files::isExecutable(files::pathOf(v))) return std::nullopt;
    return std::string(v);
  }
  const std::string name = files::programFileName(kConverterName);
  for (const fs::path& dir : files::searchFolders()) {
    fs::path candidate = dir / name;
    if (files::isExecutable(candidate)) return files::utf8Of(candidate);
  }
  return std::nullopt;
}

std::string convertBinaryDocument(std::string_view document, std::chrono::seconds timeout) {
  std::optional<std::string> converter = findConverter();
  if (!converter)
    raiseWordError(WordError::FileCorrupted,
                   u"This document is in the Word 97-2003 format, which this Word opens only by "
                   u"converting it with LibreOffice, and LibreOffice is not installed. " +
                       text::utf16(files::converterAdvice(kConverterPackage)) +
                       u" and open the document again.");
  TemporaryFolder folder;
  const fs::path input = folder.path() / kInputName;
  const fs::path outDir = folder.path() / "out";
  if (!files::writeNewFile(files::utf8Of(input), document, false))
    conversionFailed("the document could not be written to a temporary folder");
  bool started = false;
  std::optional<int> status =
      files::runProgram({*converter, "-env:UserInstallation=" + fileUrl(folder.path() / "profile"),
                         "--headless", "--norestore", "--nologo", "--convert-to", kTarget,
                         "--outdir", files::utf8Of(outDir), files::utf8Of(input)},
                        timeout, started);
  if (!started) conversionFailed("LibreOffice could not be started");
  if (!status) conversionFailed("it took too long");
  const fs::path result = outDir / kOutputName;
  std::error_code ec;
  if (*status != 0 || !fs::is_regular_file(result, ec))
    conversionFailed("LibreOffice gave no document");
  std::optional<std::string> bytes = files::readFile(files::utf8Of(result));
  if (!bytes) conversionFailed("the converted document could not be read");
  return std::move(*bytes);
}

}  // namespace eword::format
