#pragma once
#include <ostream>
#include <string>

#include "cli/output/json_values.h"

namespace cli {

// Where a statement came from, and what the session knows around it.
struct StatementContext {
  std::string file;  // empty for standard input and the REPL
  size_t line = 0;
  std::string text;          // the statement as written, trimmed
  int question = 0;          // the question of the last init (0 before any)
  int testsSinceInit = -1;   // TestePoint calls since the last init (-1 before any init)
  std::string syntaxError;   // why the line could not be parsed (without its file)
  std::string failedMember;  // the member of a word or ? statement that raised its error
  bool asJson = false;       // the statement asks for its JSON in the readable output too
};

// The tool's output: one result a statement. The JSON object is the result; the readable form
// is made from it.
class Output {
 public:
  virtual ~Output() = default;
  virtual void result(const Json& result, const StatementContext& ctx) = 0;
};

// `--json`: one JSON object a line, and nothing else.
class JsonOutput : public Output {
 public:
  explicit JsonOutput(std::ostream& out) : out_(out) {}
  void result(const Json& result, const StatementContext& ctx) override;

 private:
  std::ostream& out_;
};

// The readable form: one line a statement (sim windows lists one more line a window).
class HumanOutput : public Output {
 public:
  explicit HumanOutput(std::ostream& out) : out_(out) {}
  void result(const Json& result, const StatementContext& ctx) override;

 private:
  std::ostream& out_;
};

// A string in quotes, its control characters, quotes and backslashes escaped so that it stays on
// one line and reads back as it was.
std::string quotedText(const std::string& s);
// Whether a value read stands for the error Word raised in its place ({"error": {...}}).
bool isError(const Json& v);

// Readable renderings shared with the demo's table.
std::string humanValue(const Json& v);      // a `?` value: 3, 1.5, "text", True, Null, ...
std::string humanError(const Json& error);  // error 91 (source): description
std::string humanVerdict(const Json& verdict, int question);
// The explanation of a verdict, as the readable line prints it after "verdict: " and the JSON
// verdict carries it: "not judged yet" when no TestePoint has run since the question's init
// (`judged` false), and a note that the code may be an earlier call's after `tests` of them.
std::string explainedVerdict(const Json& verdict, int question, int tests, bool judged);

}  // namespace cli
