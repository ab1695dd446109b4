#include "platform/word/format/binary_doc.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/machine/scratch_folders.h"
#include "platform/unicode/unicode.h"
#include "platform/word/word_object.h"

extern char** environ;

namespace eword::format {

namespace fs = std::filesystem;

namespace {

constexpr char kConverterVariable[] = "K72058_SOFFICE";
constexpr char kConverterName[] = "soffice";
constexpr char kInputName[] = "document.doc";
constexpr char kOutputName[] = "document.docx";
constexpr char kTarget[] = "docx:MS Word 2007 XML";
constexpr auto kPoll = std::chrono::milliseconds(20);

bool executable(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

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
    std::string made = platform::makeScratchFolder("k72058-convert-");
    if (made.empty()) conversionFailed("no temporary folder");
    path_ = made;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() { platform::removeScratchFolder(path_.string()); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The file: URL of a local path, every byte outside the unreserved ones escaped.
std::string fileUrl(const fs::path& p) {
  static const char* const hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : p.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// Runs the program with the arguments (no shell), its output to /dev/null, in a process group of
// its own so that a timeout kills whatever it started. Its exit status, or nullopt after a timeout.
std::optional<int> run(const std::vector<std::string>& args, std::chrono::seconds timeout) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) conversionFailed("LibreOffice could not be started");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (w < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

}  // namespace

std::optional<std::string> findConverter() {
  if (const char* v = std::getenv(kConverterVariable)) {
    if (!*v || !executable(v)) return std::nullopt;
    return std::string(v);
  }
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty()) continue;
    fs::path candidate = fs::path(dir) / kConverterName;
    if (executable(candidate)) return candidate.string();
  }
  return std::nullopt;
}

std::string convertBinaryDocument(std::string_view document, std::chrono::seconds timeout) {
  std::optional<std::string> converter = findConverter();
  if (!converter)
    raiseWordError(WordError::FileCorrupted,
                   u"This document is in the Word 97-2003 format, which this Word opens only by "
                   u"converting it with LibreOffice, and LibreOffice is not installed. Install "
                   u"the package " +
                       text::utf16(kConverterPackage) + u" (apt-get install " +
                       text::utf16(kConverterPackage) + u") and open the document again.");
  TemporaryFolder folder;
  const fs::path input = folder.path() / kInputName;
  const fs::path outDir = folder.path() / "out";
  {
    std::ofstream out(input, std::ios::binary);
    out.write(document.data(), static_cast<std::streamsize>(document.size()));
    if (!out.flush()) conversionFailed("the document could not be written to a temporary folder");
  }
  std::optional<int> status =
      run({*converter, "-env:UserInstallation=" + fileUrl(folder.path() / "profile"), "--headless",
           "--norestore", "--nologo", "--convert-to", kTarget, "--outdir", outDir.string(),
           input.string()},
          timeout);
  if (!status) conversionFailed("it took too long");
  const fs::path result = outDir / kOutputName;
  std::error_code ec;
  if (*status != 0 || !fs::is_regular_file(result, ec))
    conversionFailed("LibreOffice gave no document");
  std::ifstream in(result, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) conversionFailed("the converted document could not be read");
  return bytes.str();
}

}  // namespace eword::format
