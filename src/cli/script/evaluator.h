#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/script/ast.h"
#include "platform/automation/late.h"
#include "platform/automation/variant.h"

namespace cli::script {

// Evaluates the VBA-like part of the language by late binding. The first name of a PATH is looked
// up on the Application that `application` hands out; it is asked for only when a PATH is met, so
// `? 1 + 2` needs no Word. Errors are ole::Error, as Visual Basic would raise them.
class Evaluator {
 public:
  using ApplicationSource = std::function<ole::Late()>;
  explicit Evaluator(ApplicationSource application) : application_(std::move(application)) {}

  ole::Variant evaluate(const Expr& e);
  // The statements of a `word` line, in order; the first that fails stops the rest.
  void execute(const WordStatement& s);
  void run(const Block& b);

  // Macros: a definition replaces one of the same name (names match in any letter case). A
  // statement that is a macro's name alone runs that macro, as a call of a Sub does in VBA.
  void define(const MacroDefinition& m);
  bool defines(std::string_view name) const;
  // Runs a macro as Tools > Macro > Run does: its statements in order, up to the first that
  // fails. 35 for a name no Sub has, or whose Sub did not compile.
  void runMacro(std::string_view name);

  // The member whose get, put or call raised the last error (empty when the error came from
  // elsewhere: an operator, Chr, no Word), and the script line of the statement that was
  // running; forget() clears both before a statement.
  const std::string& failedMember() const { return member_; }
  size_t failedLine() const { return line_; }
  void forget() {
    member_.clear();
    line_ = 0;
  }

  // Macros call each other at most this deep (Visual Basic's 28, out of stack space, beyond).
  static constexpr int kMaxCalls = 100;

 private:
  void run(const Action& a);
  void call(const CallStatement& s);
  ole::Variant function(const Function& f);
  static ole::Variant binary(Binary::Op op, const ole::Variant& l, const ole::Variant& r);
  static ole::Variant vbFunction(Function::Kind kind, const std::vector<ole::Variant>& a);
  ole::Variant path(const Path& p);
  // The object that holds the last segment of a PATH: Application (or the With object for a
  // `.Name` PATH) for a single name.
  ole::Late owner(const Path& p);
  std::vector<ole::Arg> arguments(const std::vector<Argument>& args);
  const MacroDefinition* macro(std::string_view name) const;

  ApplicationSource application_;
  std::string member_;           // the member being reached; cleared once it answered
  size_t line_ = 0;              // the line of the statement running
  std::vector<ole::Late> with_;  // the objects of the With blocks running, innermost last
  std::map<std::string, MacroDefinition> macros_;  // by name in lower case
  int calls_ = 0;
};

}  // namespace cli::script
