#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cli/grade/grade_workers.h"
#include "support/captured.h"
#include "support/tool.h"

namespace {

namespace fs = std::filesystem;
using cli::Json;
using k7test::Captured;
using k7test::tool;

// The pool with a judge that answers its index, or dies on the jobs given.
std::map<size_t, Json> runPool(size_t count, int workers, std::vector<size_t> dieOn) {
  std::map<size_t, Json> got;
  cli::WorkerPool pool;
  // Each judge takes its own copy of dieOn. The pool's callbacks hold got by reference, which
  // works because run returns before got goes out of scope.
  pool.makeWorker = [&]() -> cli::WorkerPool::Judge {
    return [dieOn](size_t i) {
      // SIGKILL cannot be caught, so the process ends here and sends no answer for this job.
      for (size_t d : dieOn)
        if (d == i) ::raise(SIGKILL);
      Json j = Json::object();
      j["index"] = i;
      // The pid tells the test which process judged the job.
      j["pid"] = ::getpid();
      return j;
    };
  };
  // emplace reports false for an index that is already there, so a job answered twice fails here
  // instead of overwriting its first answer.
  pool.done = [&](size_t i, Json r) { EXPECT_TRUE(got.emplace(i, std::move(r)).second) << i; };
  // The object made here has to come back through done, since done is what fills got. That is how
  // a lost job still counts as answered.
  pool.lost = [](size_t, const std::string& why) {
    Json j = Json::object();
    j["lost"] = why;
    return j;
  };
  pool.run(count, workers);
  return got;
}

TEST(GradeWorkers, EveryJobIsAnsweredOnceEvenWhenWorkersDie) {
  // In the third case jobs 0, 5 and 11 must come back as lost and the other nine with an index and
  // a pid.
  const struct {
    size_t count;
    int workers;
    std::vector<size_t> dieOn;
  } cases[] = {
      {1, 4, {}},           // fewer jobs than workers
      {30, 3, {}},          //
      {12, 2, {0, 5, 11}},  // the first job, one in the middle, the last
      {6, 1, {1, 2, 3}},    // one worker, restarted after each death
  };
  for (const auto& c : cases) {
    auto got = runPool(c.count, c.workers, c.dieOn);
    // Checked before the loop because got[i] would insert a null entry for a missing job and hide
    // the gap.
    ASSERT_EQ(got.size(), c.count) << c.count << " jobs, " << c.workers << " workers";
    std::set<int64_t> pids;
    for (size_t i = 0; i < c.count; ++i) {
      bool dies = std::find(c.dieOn.begin(), c.dieOn.end(), i) != c.dieOn.end();
      if (dies) {
        EXPECT_NE(got[i].value("lost", "").find("signal 9"), std::string::npos) << got[i].dump();
      } else {
        EXPECT_EQ(got[i]["index"], i);
        EXPECT_NE(got[i]["pid"], ::getpid()) << "judged in the parent";
        pids.insert(got[i]["pid"].get<int64_t>());
      }
    }
    // Only the case of 30 jobs on 3 workers gets here. In the smaller ones a single worker may
    // rightly take everything.
    if (c.dieOn.empty() && c.count >= 30) {
      EXPECT_GT(pids.size(), 1u) << "one worker did all";
    }
  }
}

// Turns "ms":12.5 into "ms":0, so that two runs of different speed can be compared as text.
std::string withoutTimes(const std::string& s) {
  return std::regex_replace(s, std::regex(R"("ms":[0-9.]+)"), "\"ms\":0");
}

// A class of question 410, as each learner left it.
class GradeParallel : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("k72058-grade-jobs-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::create_directories(dir / "class");
    // l0.doc gets the alignment set, l1.doc is saved without any work. The first is later judged
    // right, the second gets code A.
    const char* works[] = {"word ActiveDocument.Tables(1).Rows.Alignment = 1\n", ""};
    for (int i = 0; i < 2; ++i) {
      std::string script = "init 410\n" + std::string(works[i]) + "word ActiveDocument.SaveAs \"" +
                           (dir / ("l" + std::to_string(i))).string() + ".doc\"\nclose\nquit\n";
      Captured c(script);
      ASSERT_EQ(tool({"run", "-"}), 0) << c.out() << c.err();
    }
    std::ofstream(dir / "junk.doc") << "no document";
    // Of the 14 names, 04 is junk and 09 is missing. Of the rest, multiples of 3 (00, 03, 06, 12)
    // are copies of l1.doc and the other eight are copies of l0.doc, which leaves 12 documents
    // that can be judged.
    for (int i = 0; i < 14; ++i) {
      std::string name = (i < 10 ? "learner0" : "learner") + std::to_string(i) + ".doc";
      if (i == 4)
        fs::copy_file(dir / "junk.doc", dir / "class" / name);
      else if (i != 9)  // learner09 never handed anything in
        fs::copy_file(dir / (i % 3 ? "l0.doc" : "l1.doc"), dir / "class" / name);
      // The name is listed even when no file was copied, so learner09 is still asked for.
      files.push_back((dir / "class" / name).string());
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> files;
};

TEST_F(GradeParallel, AnyNumberOfJobsGivesTheSameReportInTheFilesOrder) {
  std::string sequential;
  // The count 1 has to come first because it sets sequential. 20 is more jobs than there are
  // files.
  for (int jobs : {1, 2, 5, 20}) {
    std::vector<std::string> args{"grade", "410", "--json", "-j", std::to_string(jobs)};
    args.insert(args.end(), files.begin(), files.end());
    Captured c;
    EXPECT_EQ(tool(args), 1) << jobs;
    std::string out = withoutTimes(c.out());
    if (jobs == 1) {
      sequential = out;
      EXPECT_NE(out.find("learner09.doc\",\"ok\":false"), std::string::npos) << out;
      EXPECT_NE(out.find("learner04.doc\",\"ok\":false"), std::string::npos) << out;
      EXPECT_NE(
          out.find("learner01.doc\",\"ok\":true,\"ErreurGenerale\":false,\"CauseErreur\":\"\""),
          std::string::npos)
          << out;
      EXPECT_NE(
          out.find("learner03.doc\",\"ok\":true,\"ErreurGenerale\":false,\"CauseErreur\":\"A\""),
          std::string::npos)
          << out;
    } else {
      EXPECT_EQ(out, sequential) << jobs << " jobs";
    }
    // 14 files less the junk one and the missing one.
    EXPECT_NE(c.err().find("\"judged\":12"), std::string::npos) << c.err();
  }
}

// Runs the built tool with standard output and error on a terminal; what the terminal showed.
std::string onTerminal(const std::vector<std::string>& args, int* status) {
  std::vector<std::string> full{std::string(K72058_BINARY_DIR) + "/k72058"};
  full.insert(full.end(), args.begin(), args.end());
  int master = -1;
  // The child gets the new terminal as its standard input, output and error. The parent reads what
  // is shown there from master.
  pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    // The pointers lead into the strings of full, which must not change before execv. The list has
    // to end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : full) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  std::string shown;
  char buf[4096];
  // A tool that hangs fails the test within two minutes instead of holding it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (;;) {
    pollfd p{master, POLLIN, 0};
    // Waits a second at most, so the deadline is looked at even when the tool shows nothing.
    int ready = ::poll(&p, 1, 1000);
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the tool did not end: " << shown;
      ::kill(pid, SIGKILL);
      break;
    }
    if (ready <= 0) continue;
    ssize_t r = ::read(master, buf, sizeof buf);
    if (r <= 0) break;  // EIO once the program has ended
    shown.append(buf, static_cast<size_t>(r));
  }
  ::close(master);
  ::waitpid(pid, status, 0);
  return shown;
}

TEST_F(GradeParallel, AProgressBarOnATerminalForALongBatchOnly) {
  // More files than a short batch: the learners' files and many that were never handed in.
  std::vector<std::string> many = files;
  // 14 files and 60 absent ones make 74, so the bar's total reads "/74 files".
  for (int i = 0; i < 60; ++i)
    many.push_back((dir / ("absent" + std::to_string(i) + ".doc")).string());
  const struct {
    std::vector<std::string> files;
    bool terminal;
    bool bar;
  } cases[] = {
      {many, true, true},
      {files, true, false},  // a short batch that ends within a second
      {many, false, false},  // standard error is no terminal
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"grade", "410", "-j", "3"};
    args.insert(args.end(), c.files.begin(), c.files.end());
    std::string shown;
    int status = 0;
    if (c.terminal) {
      shown = onTerminal(args, &status);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    } else {
      Captured cap;
      EXPECT_EQ(tool(args), 1);
      shown = cap.out() + cap.err();
    }
    std::string total = "/" + std::to_string(c.files.size()) + " files";
    EXPECT_EQ(shown.find(total) != std::string::npos, c.bar) << shown;
    // Carriage return, erase to the end of the line, then the bar's opening bracket: the bar is
    // redrawn in place.
    EXPECT_EQ(shown.find("\r\033[K[") != std::string::npos, c.bar) << shown;
    // The report is whole and readable around the bar: every file's line and the summary.
    for (const auto& f : c.files) EXPECT_NE(shown.find(f + ": "), std::string::npos) << f;
    // The absent files do not count as judged, so the number is 12 for the long batch too.
    EXPECT_NE(shown.find("judged 12: "), std::string::npos) << shown;
  }
}

}  // namespace
