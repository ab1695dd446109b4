#pragma once
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace cli {

// `k72058 grade N FILE...`: learners' files judged as the exercise document of question N.
struct GradeOptions {
  int question = 0;
  std::vector<std::string> inputs;
  int jobs = 0;  // 0: as many as the cores
  bool json = false;
  bool csv = false;
  std::string html;  // the page's path; empty: none
  bool failOnWrong = false;
  std::optional<std::string> password;
  std::string passwordFile;
};

// Declares the command and its options on the tool's command line.
CLI::App* addGradeCommand(CLI::App& app, GradeOptions& options);
// Runs it: 0 when every file was judged, 1 when some could not be (or, with --fail-on-wrong,
// some verdict is wrong), 2 for a bad command line.
int gradeCommand(GradeOptions options);

// Where the password comes from when the command line gives none.
inline constexpr const char* kGradePasswordVariable = "K72058_PASSWORD";

}  // namespace cli
