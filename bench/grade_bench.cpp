// Grading learners' files, side by side in one run:
//   GradeOneFile/k72058        one learner's file of question 405 judged in-process through the
//                              component's whole flow (fresh work folder, InitQuestion,
//                              TestePoint, the getters, Fermer), the grader's Word held between
//                              files as in a batch
//   GradeOneFile/python-docx   grade_properties.py reading the same properties of the same
//                              document with python-docx and deciding the same verdict; timed by
//                              the script around its reads (Python started and python-docx
//                              imported once, outside the time)
//   (writer:0 on the files the embedded Word saved, writer:1 on the model answer done in
//   LibreOffice Writer and saved as .docx, a package as another program writes it)
//   GradeOneFile/python-process  the same script started for the one file, as a trainer's
//                              script run per file would be (interpreter, import, read)
//   GradeBatch/J               `k72058 grade 405 -j J` over 1000 learners' files, as a process,
//                              its report to /dev/null; items/s are files a second
// Goal: k72058 at least 20 times faster than python-docx per file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/grade/grade_workers.h"
#include "cli/grade/grader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char* const kPython = "/usr/bin/python3";

std::string script() {
  return std::string(K72058_SOURCE_DIR) + "/bench/grade_properties.py";
}

// Runs a program with its standard output to `out` (empty: /dev/null); its exit status.
int run(const std::vector<std::string>& args, const std::string& out = "") {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.empty() ? "/dev/null" : out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The learners' files: the model answer of 405, a first try (bottom borders only), the
// untouched document; each as the embedded Word saved it and, for python-docx, as a .docx of
// the same document (the same file when the embedded Word saves packages).
struct Class {
  fs::path dir;
  std::vector<std::string> docs;   // what k72058 grades
  std::vector<std::string> docxs;  // what python-docx reads
  std::string writer;              // the model answer done in LibreOffice Writer, as .docx
  Class() {
    fs::path root = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir = root / ("k7grade-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "class");
    const std::string bottom =
        "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineStyle = 1\n"
        "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-3).LineWidth = 24\n";
    const std::string works[] = {
        bottom +
            "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-1).LineStyle = 1\n"
            "word ActiveDocument.Tables(1).Rows(1).Cells.Borders(-1).LineWidth = 4\n"
            "word ActiveDocument.Tables(1).Rows(1).Cells.Shading.BackgroundPatternColor = 255\n",
        bottom, ""};
    int i = 0;
    for (const auto& w : works) {
      fs::path doc = dir / ("learner" + std::to_string(i++) + ".doc");
      std::ofstream(dir / "make.k7")
          << "init 405\n"
          << w << "word ActiveDocument.SaveAs \"" << doc.string() << "\"\nclose\nquit\n";
      std::string k7 = (dir / "make.k7").string();
      const char* argv[] = {"k72058", "run", k7.c_str()};
      std::streambuf* old = std::cout.rdbuf(nullptr);
      cli::toolMain(3, argv);
      std::cout.rdbuf(old);
      docs.push_back(doc.string());
      if (slurp(doc).rfind("PK", 0) == 0) {
        docxs.push_back(doc.string());
      } else {
        std::string docx = doc.string() + "x";
        run({kPython, script(), "--make", doc.string(), docx});
        docxs.push_back(docx);
      }
    }
    // A learner who worked in Writer: a package as another program writes it (its full styles).
    std::string learner = std::string(K72058_SOURCE_DIR) + "/tests/cli/libreoffice_learner.py";
    fs::path out = dir / "writer405";
    if (::access("/usr/bin/soffice", X_OK) == 0 &&
        run({kPython, learner, "405", docs[2], out.string()}) == 0)
      writer = out.string() + ".docx";
    for (int n = 0; n < 1000; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "s%04d.doc", n);
      fs::copy_file(docs[n % docs.size()], dir / "class" / name);
    }
  }
  ~Class() { fs::remove_all(dir); }
};

Class& theClass() {
  static Class c;
  return c;
}

// Arg 0: the learners' files as the embedded Word saved them; 1: the one Writer saved.
std::vector<std::string> filesOf(benchmark::State& state, const std::vector<std::string>& ours) {
  Class& c = theClass();
  if (state.range(0) == 0) return ours;
  if (c.writer.empty()) state.SkipWithError("no LibreOffice: no learner's file made in Writer");
  return {c.writer};
}

void GradeInProcess(benchmark::State& state) {
  Class& c = theClass();
  auto files = filesOf(state, c.docs);
  if (state.error_occurred()) return;
  cli::ScratchInMemory scratch;
  cli::Grader grader(405, std::nullopt);
  grader.judge(files[0]);  // Word started, as in the middle of a batch
  size_t i = 0;
  for (auto _ : state) {
    auto r = grader.judge(files[i++ % files.size()]);
    if (!r.value("ok", false)) state.SkipWithError("a file was not judged");
  }
}
BENCHMARK(GradeInProcess)
    ->Name("GradeOneFile/k72058")
    ->ArgName("writer")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void GradePythonDocx(benchmark::State& state) {
  Class& c = theClass();
  auto files = filesOf(state, c.docxs);
  if (state.error_occurred()) return;
  const int repeat = 20;
  fs::path out = c.dir / "python.json";
  size_t i = 0;
  for (auto _ : state) {
    if (run({kPython, script(), files[i++ % files.size()], std::to_string(repeat)}, out.string()) !=
        0) {
      state.SkipWithError("python-docx failed (is python3-docx installed?)");
      break;
    }
    auto j = nlohmann::json::parse(slurp(out));
    // One read of one file, as the script timed its reads.
    state.SetIterationTime(j["seconds"].get<double>() / repeat);
  }
}
BENCHMARK(GradePythonDocx)
    ->Name("GradeOneFile/python-docx")
    ->ArgName("writer")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond);

void GradePythonProcess(benchmark::State& state) {
  Class& c = theClass();
  size_t i = 0;
  for (auto _ : state)
    if (run({kPython, script(), c.docxs[i++ % c.docxs.size()]}) != 0) {
      state.SkipWithError("python-docx failed (is python3-docx installed?)");
      break;
    }
}
BENCHMARK(GradePythonProcess)
    ->Name("GradeOneFile/python-process")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

void GradeBatch(benchmark::State& state) {
  Class& c = theClass();
  std::string tool = std::string(K72058_BINARY_DIR) + "/k72058";
  for (auto _ : state)
    if (run({tool, "grade", "405", "-j", std::to_string(state.range(0)),
             (c.dir / "class").string()}) != 0) {
      state.SkipWithError("k72058 grade failed");
      break;
    }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["cores"] = cli::availableCores();
}

void batchJobs(benchmark::internal::Benchmark* b) {
  int cores = cli::availableCores();
  for (int j = 1; j < cores; j *= 2) b->Arg(j);
  b->Arg(cores);
}
BENCHMARK(GradeBatch)
    ->Apply(batchJobs)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
