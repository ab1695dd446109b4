/*
 * Spawns a child process, waits for it and reduces the result to one integer; the Python helpers
 * only assemble an argument list for that same path.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace k7test {

int runProgram(const std::vector<std::string>& argv, const std::string& outputPath) {
  std::vector<char*> args;
  // These pointers borrow the strings of argv, which must stay unchanged until the spawn returns.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const char* out = outputPath.empty() ? "/dev/null" : outputPath.c_str();
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order added, so descriptor 2 copies the already redirected 1 and both
  // share one file offset.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait, which is then retried so that the child is still reaped.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The Debian modules the interop tests use are for this interpreter.
int runPython(const std::string& code, const std::vector<std::string>& args,
              const std::string& outputPath) {
  // Modules fetched for the tests (scripts/test-tools.sh) come before the machine's.
  std::vector<std::string> argv;
  // Going through env sets PYTHONPATH for the child alone; when unset or empty, the interpreter
  // itself becomes argv[0].
  if (const char* path = std::getenv("K72058_TEST_PYTHONPATH"); path && *path)
    argv = {"/usr/bin/env", std::string("PYTHONPATH=") + path};
  argv.insert(argv.end(), {"/usr/bin/python3", "-c", code});
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, outputPath);
}

bool pythonHas(const std::string& module) {
  // A failed import exits with 1 and a failed start gives -1, so both read as false.
  return runPython("import " + module, {}) == 0;
}

}  // namespace k7test
