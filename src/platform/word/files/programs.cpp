/*
 * Finds and runs external programs on Linux, and hands temporary folders over to the machine's
 * scratch folder functions. runProgram spawns the child in its own process group with its standard
 * streams on the null device, then polls until it ends or the deadline passes. The caller reads
 * the result together with started, since a failed start and a timeout both give nullopt.
 */
#include "platform/word/files/programs.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "platform/machine/scratch_folders.h"

extern char** environ;

namespace eword::files {

namespace {
constexpr auto kPoll = std::chrono::milliseconds(20);
}

std::string programFileName(std::string_view name) {
  return std::string(name);
}

std::string converterAdvice(std::string_view debianPackage) {
  const std::string p(debianPackage);
  return "Install the package " + p + " (apt-get install " + p + ")";
}

bool isExecutable(const std::filesystem::path& p) {
  std::error_code ec;
  // The regular file test is needed because X_OK also succeeds on a folder that can be entered.
  return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::vector<std::filesystem::path> searchFolders() {
  std::vector<std::filesystem::path> out;
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  // Empty entries are dropped: "/usr/bin::/bin" gives two folders, where a shell would read the
  // gap as the current folder.
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty()) out.emplace_back(dir);
  return out;
}

std::string utf8Of(const std::filesystem::path& p) {
  return p.string();
}

std::optional<int> runProgram(const std::vector<std::string>& args, std::chrono::seconds timeout,
                              bool& started) {
  started = false;
  std::vector<char*> argv;
  // argv borrows the strings of args, which outlive the spawn; the null added after them ends the
  // list.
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
  // Group 0 means a new group whose number is the child's pid, which is what lets the kill below
  // address the group as -pid.
  posix_spawnattr_setpgroup(&attr, 0);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return std::nullopt;
  started = true;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    pid_t w = ::waitpid(pid, &status, WNOHANG);
    // A normal exit gives its status, 0 to 255; an end by a signal gives -1, which no exit status
    // can be.
    if (w == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (w < 0 && errno != EINTR) return -1;
    // Tested after waitpid, so a program that ended during the last sleep still gives its status
    // rather than a timeout.
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      // Collects the killed child, which would otherwise stay as a zombie.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      return std::nullopt;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

std::string makeTemporaryFolder(const std::string& prefix) {
  return platform::makeScratchFolder(prefix);
}

void removeTemporaryFolder(const std::string& path) {
  platform::removeScratchFolder(path);
}

}  // namespace eword::files
