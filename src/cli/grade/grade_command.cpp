#include "cli/grade/grade_command.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "cli/grade/grade_inputs.h"
#include "cli/grade/grade_report.h"
#include "cli/grade/grader.h"

namespace cli {

CLI::App* addGradeCommand(CLI::App& app, GradeOptions& o) {
  auto* grade = app.add_subcommand(
      "grade", "Judge learners' files (or folders of them) as the exercise document of question N");
  grade->add_option("N", o.question, "The question, 401 to 423")->required();
  grade->add_option("FILE", o.inputs, "Learners' files, or folders (every *.doc* below them)")
      ->required();
  grade->add_flag("--json", o.json, "One JSON object a file");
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
  if (!o.passwordFile.empty()) {
    std::ifstream in(o.passwordFile, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
      std::cerr << "k72058 grade: the password file " << o.passwordFile << " cannot be read\n";
      return 2;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    o.password = line;
  } else if (!o.password) {
    if (const char* p = std::getenv(kGradePasswordVariable); p && *p) o.password = p;
  }

  std::vector<std::string> files = gradeInputs(o.inputs);
  if (files.empty()) {
    std::cerr << "k72058 grade: no learner's file (*.doc*) in what was given\n";
    return 2;
  }
  auto report = o.json ? jsonReport(std::cout, std::cerr) : textReport(std::cout);
  GradeSummary summary;
  {
    Grader grader(o.question, o.password);
    for (const auto& f : files) {
      Json r = grader.judge(f);
      summary.add(r);
      report->record(r);
    }
  }
  report->finish(summary);
  if (summary.notJudged > 0) return 1;
  if (o.failOnWrong && summary.wrong > 0) return 1;
  return 0;
}

}  // namespace cli
