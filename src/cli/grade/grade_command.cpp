/*
 * Declares the grade command and runs it. gradeCommand first settles the question, password, file
 * list and report path, and returns 2 for a bad one before a document is judged. It then judges
 * the files in this process or through a pool of workers; both ways hand their records to one
 * callback, which counts them and gives them to the report in the order of the files. The exit
 * code is decided after the report is finished.
 */
#include "cli/grade/grade_command.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"

#include "cli/grade/grade_inputs.h"
#include "cli/grade/grade_progress.h"
#include "cli/grade/grade_report.h"
#include "cli/grade/grade_workers.h"
#include "cli/grade/grader.h"
#include "cli/host/utf8_path.h"

namespace cli {

namespace fs = std::filesystem;

// The options write straight into o, so it must outlive the parsing. The three output forms
// exclude one another, as do the two password options.
CLI::App* addGradeCommand(CLI::App& app, GradeOptions& o) {
  auto* grade = app.add_subcommand(
      "grade", "Judge learners' files (or folders of them) as the exercise document of question N");
  grade->add_option("N", o.question, "The question, 401 to 423")->required();
  grade->add_option("FILE", o.inputs, "Learners' files, or folders (every *.doc* below them)")
      ->required();
  grade
      ->add_option("-j,--jobs", o.jobs,
                   "Files judged at once, each job in a process with its own machine and Word "
                   "(default: the cores)")
      ->check(CLI::PositiveNumber);
  auto* json = grade->add_flag("--json", o.json, "One JSON object a file");
  auto* csv = grade->add_flag("--csv", o.csv, "CSV with a header line")->excludes(json);
  grade->add_option("--html", o.html, "Write one self-contained HTML page to OUT")
      ->option_text("OUT")
      ->excludes(json)
      ->excludes(csv);
  grade->add_flag("--fail-on-wrong", o.failOnWrong, "Exit 1 when a verdict is wrong too");
  auto* pw = grade->add_option("--password", o.password,
                               std::string("The password of protected files (also from a file, "
                                           "--password-file, or $") +
                                   kGradePasswordVariable + ")");
  grade
      ->add_option("--password-file", o.passwordFile,
                   "A file whose first line is the password of protected files")
      ->excludes(pw);
  return grade;
}

int gradeCommand(GradeOptions o) {
  if (o.question < 401 || o.question > 423) {
    std::cerr << "k72058 grade: there is no question " << o.question
              << ": the exercises are 401 to 423\n";
    return 2;
  }
  // The password file comes first, then --password, then the environment, where an empty value
  // counts as none. An empty file fails getline and is refused, but a file with an empty first
  // line gives an empty password. The file is opened as binary, so the \r of a \r\n ending is
  // taken off by hand.
  if (!o.passwordFile.empty()) {
    std::ifstream in(pathFromUtf8(o.passwordFile), std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
      std::cerr << "k72058 grade: the password file " << o.passwordFile << " cannot be read\n";
      return 2;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    o.password = line;
  } else if (!o.password) {
    if (std::string p = environmentUtf8(kGradePasswordVariable); !p.empty()) o.password = p;
  }

  std::vector<std::string> files = gradeInputs(o.inputs);
  if (files.empty()) {
    std::cerr << "k72058 grade: no learner's file (*.doc*) in what was given\n";
    return 2;
  }
  if (!o.html.empty()) {
    std::error_code ec;
    const fs::path html = pathFromUtf8(o.html);
    // A bare name such as out.html has no parent path; made absolute, it gets the current folder.
    fs::path parent = fs::absolute(html, ec).parent_path();
    if (fs::is_directory(html, ec) || !fs::is_directory(parent, ec)) {
      std::cerr << "k72058 grade: the report cannot be written to " << o.html
                << (fs::is_directory(html, ec) ? ": it is a folder\n"
                                               : ": its folder does not exist\n");
      return 2;
    }
  }
  ScratchInMemory scratch;
  auto report = o.json            ? jsonReport(std::cout, std::cerr)
                : o.csv           ? csvReport(std::cout, std::cerr)
                : !o.html.empty() ? htmlReport(o.html, o.question, std::cout)
                                  : textReport(std::cout);
  const bool look = !o.html.empty();
  GradeSummary summary;
  GradeProgress progress(files.size());
  // Records come in the order the files finish and go out in the order of the files.
  std::vector<std::optional<Json>> waiting(files.size());
  size_t written = 0;
  // Holds a record until those before it are written. If three files finish in the order 2, 0, 1,
  // record 2 waits, 0 goes out at once, and 1 goes out followed by 2. An index that does not
  // arrive holds back the ones after it. There is no lock here, so calls must not overlap.
  auto arrived = [&](size_t index, Json record) {
    summary.add(record);
    progress.done(!record.value("ok", false));
    waiting[index] = std::move(record);
    for (; written < files.size() && waiting[written]; ++written) {
      progress.beforeOutput();
      report->record(*waiting[written]);
      waiting[written].reset();
      progress.afterOutput();
    }
  };
  int jobs = o.jobs > 0 ? o.jobs : availableCores();
  // One job or one file needs no worker: a single Grader serves the files in order, so nothing has
  // to wait.
  if (jobs <= 1 || files.size() == 1) {
    Grader grader(o.question, o.password, look);
    for (size_t i = 0; i < files.size(); ++i) arrived(i, grader.judge(files[i]));
  } else {
    WorkerPool pool;
    // The Grader is made inside the call, so each worker gets its own, and the returned function
    // keeps it alive through the shared pointer.
    pool.makeWorker = [&]() -> WorkerPool::Judge {
      auto grader = std::make_shared<Grader>(o.question, o.password, look);
      return [grader, &files](size_t i) { return grader->judge(files[i]); };
    };
    pool.done = arrived;
    // Stands in for the result of file i with a not-judged record that carries the reason, so the
    // file still has its place in the report.
    pool.lost = [&](size_t i, const std::string& why) {
      Json r = notJudgedRecord(files[i], toolErrorJson(ole::vb::ServerUnavailable, why), why);
      r["ms"] = 0;
      return r;
    };
    pool.tick = [&] { progress.tick(); };
    try {
      pool.run(files.size(), jobs);
    } catch (const ole::Error& e) {
      // This way out skips finish: records already written stay, but no summary follows and no
      // HTML page is made.
      std::cerr << "k72058 grade: " << text::utf8(e.description()) << '\n';
      return 1;
    }
  }
  // The HTML page is written in finish, so failed() can be asked only afterwards.
  report->finish(summary);
  if (report->failed()) return 1;
  if (summary.notJudged > 0) return 1;
  if (o.failOnWrong && summary.wrong > 0) return 1;
  return 0;
}

}  // namespace cli
