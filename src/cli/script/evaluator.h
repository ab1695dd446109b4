#pragma once
#include <functional>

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
  // An assignment `PATH = EXPR` or a call `PATH ARGS`.
  void execute(const WordStatement& s);

  // The member whose get, put or call raised the last error (empty when the error came from
  // elsewhere: an operator, Chr, no Word); forget() clears it before a statement.
  const std::string& failedMember() const { return member_; }
  void forget() { member_.clear(); }

 private:
  ole::Variant path(const Path& p);
  // The object that holds the last segment of a PATH: Application for a single name.
  ole::Late owner(const Path& p);
  std::vector<ole::Arg> arguments(const std::vector<Argument>& args);

  ApplicationSource application_;
  std::string member_;  // the member being reached; cleared once it answered
};

}  // namespace cli::script
