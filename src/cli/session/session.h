#pragma once
#include <string>
#include <string_view>

#include "cli/host/host_calls.h"
#include "cli/host/run_folder.h"
#include "cli/output/output.h"
#include "cli/script/evaluator.h"
#include "cli/script/parser.h"
#include "cli/sim/sim_actions.h"

namespace cli {

// One session of the language: statements run in order against one Module, the Word reference
// and handle it handed back, and the run's work folder. Results go to the output; a line that
// cannot be parsed is reported and the others still run.
class Session {
 public:
  Session(Output& out, HostCalls& host, RunFolder& run);

  // A whole script; `file` names it in messages (empty for standard input).
  void runScript(std::string_view text, const std::string& file);
  // One line (the REPL); returns false when it could not be parsed. A Sub and a line ending in
  // " _" are kept until the lines that finish them come.
  bool runLine(std::string_view line, const std::string& file, size_t lineNo);
  // Runs what runLine kept (at the end of the input: a Sub without its End Sub is reported).
  bool finishInput(const std::string& file);
  // Whether runLine holds lines of a statement not finished yet.
  bool midStatement() const { return !pending_.empty(); }
  // Forgets the lines of an unfinished statement (Ctrl-C in the REPL).
  void dropUnfinished() {
    pending_.clear();
    pendingLine_ = 0;
  }
  // One parsed line, with its text as written.
  void run(const script::ScriptLine& line, std::string_view text, const std::string& file);

  // The result of one statement, without output (the demo reads verdicts this way).
  Json execute(const script::Statement& s);

  bool hadSyntaxError() const { return syntaxErrors_ > 0; }
  // Several files in one run: their syntax errors name the file.
  void setNameFilesInJson(bool on) { nameFiles_ = on; }
  HostCalls& host() { return host_; }

  // The statements of the language, one line each, as `help` lists them.
  static const std::vector<std::string>& helpLines();

 private:
  ole::Late heldWord();
  Json init(const script::InitStatement& s);
  Json runMacro(const script::MacroStatement& s);
  Json retest();
  Json show(const script::ShowStatement& s);

  Output& out_;
  HostCalls& host_;
  RunFolder& run_;
  script::Evaluator evaluator_;
  SimActions sim_;
  std::string folder_;   // the work folder of the last init
  std::string pending_;  // the lines of an unfinished statement (REPL)
  size_t pendingLine_ = 0;
  int syntaxErrors_ = 0;
  bool nameFiles_ = false;
};

}  // namespace cli
