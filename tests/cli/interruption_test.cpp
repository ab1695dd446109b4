// The host tool interrupted: a run ended by SIGINT, SIGTERM or a closed pipe leaves nothing in
// the temporary folder; the REPL at a terminal takes Ctrl-C as a cancelled line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "cli/grade/grade_workers.h"
#include "cli/host/interruptions.h"
#include "platform/machine/scratch_folders.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kTool = std::string(K72058_BINARY_DIR) + "/k72058";

// A temporary folder of the test's own, given to the tool as TMPDIR.
class PrivateTmp : public ::testing::Test {
 protected:
  fs::path tmp;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (auto& c : name)
      if (c == '/') c = '_';
    tmp = fs::temp_directory_path() / ("k7interrupt-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(tmp);
    fs::create_directories(tmp);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(tmp, ec);
  }
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp)) names.push_back(e.path().filename());
    return names;
  }
  // In the child: the tool with the private TMPDIR.
  [[noreturn]] void execTool(const char* command) const {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::setenv("TERM", "dumb", 1);
    ::execl(kTool.c_str(), "k72058", command, static_cast<char*>(nullptr));
    ::_exit(127);
  }
};

// Reads from fd until `what` has come (true) or the time is up (false); what came is added to
// `seen`.
// Reads from fd until `what` has come after what was seen before (true) or the time is up
// (false). `seen` holds everything read; `from` is where the search starts, and moves past the
// text found.
bool readUntil(int fd, const std::string& what, std::string& seen, size_t& from,
               std::chrono::seconds bound = std::chrono::seconds(30)) {
  auto end = Clock::now() + bound;
  for (;;) {
    size_t at = seen.find(what, from);
    if (at != std::string::npos) {
      from = at + what.size();
      return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<size_t>(n));
  }
}

int waitFor(pid_t pid) {
  int status = 0;
  auto end = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < end) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return status;
    ::usleep(10000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  ADD_FAILURE() << "the tool did not end";
  return status;
}

// How the run is interrupted once a question is prepared (its work folder and Word's user
// folders are then in the temporary folder).
enum class Interruption { Sigint, Sigterm, ClosedPipe };
struct InterruptionCase {
  const char* name;
  Interruption how;
  int endsBy;  // the signal the process ends by
};

std::ostream& operator<<(std::ostream& o, const InterruptionCase& c) {
  return o << c.name;
}

class InterruptedRun : public PrivateTmp, public ::testing::WithParamInterface<InterruptionCase> {};

TEST_P(InterruptedRun, LeavesNoTemporaryFolder) {
  const InterruptionCase& c = GetParam();
  int in[2], out[2];
  ASSERT_EQ(::pipe(in), 0);
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    execTool("repl");
  }
  ::close(in[0]);
  ::close(out[1]);
  const std::string init = "init 401\n";
  ASSERT_EQ(::write(in[1], init.data(), init.size()), static_cast<ssize_t>(init.size()));
  std::string seen;
  size_t from = 0;
  ASSERT_TRUE(readUntil(out[0], "InitQuestion 401: ok", seen, from)) << seen;
  EXPECT_GE(left().size(), 2u) << "the run's folder and Word's are not there to be removed";

  switch (c.how) {
    case Interruption::Sigint:
      ::kill(pid, SIGINT);
      break;
    case Interruption::Sigterm:
      ::kill(pid, SIGTERM);
      break;
    case Interruption::ClosedPipe: {
      ::close(out[0]);
      out[0] = -1;
      const std::string more = "? 1\n? 2\n";
      (void)!::write(in[1], more.data(), more.size());
      break;
    }
  }
  int status = waitFor(pid);
  ::close(in[1]);
  if (out[0] >= 0) ::close(out[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), c.endsBy);
  EXPECT_EQ(left(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedRun,
    ::testing::Values(InterruptionCase{"Sigint", Interruption::Sigint, SIGINT},
                      InterruptionCase{"Sigterm", Interruption::Sigterm, SIGTERM},
                      InterruptionCase{"ClosedPipe", Interruption::ClosedPipe, SIGPIPE}),
    [](const auto& info) { return std::string(info.param.name); });

// The REPL under a pseudo-terminal: keystrokes in, what the terminal shows out.
struct Keystroke {
  std::string keys;
  // What the terminal shows after them, in this order (none when the REPL leaves). The next keys
  // are typed once the last has come: a prompt, when they are typed at one.
  std::vector<std::string> shows;
};
struct TerminalCase {
  const char* name;
  std::vector<Keystroke> strokes;
};

std::ostream& operator<<(std::ostream& o, const TerminalCase& c) {
  return o << c.name;
}

class ReplAtATerminal : public PrivateTmp, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(ReplAtATerminal, CtrlCCancelsTheLineAndASecondLeaves) {
  int master = -1;
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) execTool("repl");
  std::string seen;
  size_t from = 0;
  ASSERT_TRUE(readUntil(master, "k72058> ", seen, from)) << seen;
  for (const Keystroke& k : GetParam().strokes) {
    ASSERT_EQ(::write(master, k.keys.data(), k.keys.size()), static_cast<ssize_t>(k.keys.size()));
    for (const auto& text : k.shows) ASSERT_TRUE(readUntil(master, text, seen, from)) << seen;
  }
  int status = waitFor(pid);
  ::close(master);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << seen;
  EXPECT_EQ(WEXITSTATUS(status), 0) << seen;
  EXPECT_EQ(seen.find("syntax error"), std::string::npos) << "a cancelled line ran:\n" << seen;
  EXPECT_EQ(left(), std::vector<std::string>{});
}

const char kCtrlC[] = "\x03";
const char kPrompt[] = "k72058> ";
const std::string kAgain = "(Ctrl-C again, exit or Ctrl-D leaves)";

INSTANTIATE_TEST_SUITE_P(
    Keys, ReplAtATerminal,
    ::testing::Values(
        // A line typed half-way is dropped (it would be a syntax error); the next Ctrl-C, at the
        // empty prompt, leaves.
        TerminalCase{"TypedLineThenTwice",
                     {{"init 401\r", {"InitQuestion 401: ok", kPrompt}},
                      {"? 1 +", {"? 1 +"}},
                      {kCtrlC, {"^C\r\n", kPrompt}},
                      {kCtrlC, {}}}},
        // At an empty prompt the first Ctrl-C says how to leave; a line run in between starts
        // over.
        TerminalCase{"EmptyPromptWarnsFirst",
                     {{kCtrlC, {kAgain, kPrompt}},
                      {"? 40 + 2\r", {"42", kPrompt}},
                      {kCtrlC, {kAgain, kPrompt}},
                      {kCtrlC, {}}}},
        // A Sub being read on is dropped with the line: the next line runs on its own.
        TerminalCase{"SubBeingTyped",
                     {{"Sub Brouillon\r", {"...     "}},
                      {"? 1 +", {"? 1 +"}},
                      {kCtrlC, {"^C\r\n", kPrompt}},
                      {"? 40 + 2\r", {"42", kPrompt}},
                      {kCtrlC, {kAgain, kPrompt}},
                      {kCtrlC, {}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A process forked from the tool (a grading worker) is ended by its own signal, not its parent,
// and removes its own scratch folder, never its parent's.
TEST_F(PrivateTmp, AForkedWorkerEndsByItsOwnSignalAndLeavesItsParentsFolders) {
  ::setenv("TMPDIR", tmp.c_str(), 1);
  cli::handleInterruptions();
  std::string parents = platform::makeScratchFolder("k72058-parent-");
  ASSERT_FALSE(parents.empty());
  std::map<size_t, std::string> lost;
  size_t answered = 0;
  cli::WorkerPool pool;
  pool.makeWorker = []() -> cli::WorkerPool::Judge {
    std::string own = platform::makeScratchFolder("k72058-worker-");
    return [own](size_t i) {
      if (i == 1) {
        // Handled by the worker's own thread, which ends it; it answers only if nothing does.
        ::raise(SIGTERM);
        ::sleep(10);
      }
      return cli::Json(own);
    };
  };
  pool.done = [&](size_t, cli::Json) { ++answered; };
  pool.lost = [&](size_t i, const std::string& why) {
    lost[i] = why;
    return cli::Json();
  };
  pool.run(3, 1);
  ::unsetenv("TMPDIR");
  EXPECT_EQ(answered, 3u);
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_NE(lost[1].find("signal 15"), std::string::npos) << lost[1];
  // The worker that died took its folder with it; the one started after it still had its own
  // when the pool ended (it finished by leaving, without its destructors).
  EXPECT_TRUE(fs::is_directory(parents));
  size_t workers = 0;
  for (const auto& name : left()) workers += name.rfind("k72058-worker-", 0) == 0;
  EXPECT_EQ(workers, 1u);
  platform::removeScratchFolder(parents);
}

}  // namespace
