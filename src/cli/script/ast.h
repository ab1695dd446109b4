#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The session language as data: one Statement a line, the VBA-like expressions of `word` and `?`.
namespace cli::script {

struct Expr;
using ExprPtr = std::shared_ptr<const Expr>;

// One argument of a call: a value, a named value (`SaveChanges:=0`) or an omitted one (`, ,`).
struct Argument {
  std::string name;  // empty for a positional argument
  ExprPtr value;     // null for an omitted argument
  bool omitted() const { return value == nullptr; }
};

// One link of a PATH: `Name` or `Name(args)`.
struct PathSegment {
  std::string name;
  bool hasParens = false;
  std::vector<Argument> args;
};

struct IntegerLiteral {
  int32_t value;
};
struct DecimalLiteral {
  double value;
};
struct StringLiteral {
  std::u16string value;
};
// True, False, Nothing, vbCr, vbLf, vbTab, vbCrLf, vbNullString, Empty, Null.
struct Constant {
  enum class Kind { True, False, Nothing, Empty, Null, VbCr, VbLf, VbTab, VbCrLf, VbNullString };
  Kind kind;
};
struct Chr {
  ExprPtr code;
};
// A chain of late-bound reads, its first name looked up on Application.
struct Path {
  std::vector<PathSegment> segments;
};
struct Negate {
  ExprPtr operand;
};
struct Binary {
  enum class Op { Add, Subtract, Multiply, Divide, Concat };
  Op op;
  ExprPtr left;
  ExprPtr right;
};

struct Expr {
  std::variant<IntegerLiteral, DecimalLiteral, StringLiteral, Constant, Chr, Path, Negate, Binary>
      node;
};

// ---- statements ----

struct InitStatement {
  enum class App { Keep, None };
  int32_t question = 0;
  std::optional<std::string> workdir;  // passed to the component exactly as written
  App app = App::Keep;
  std::optional<int32_t> handle;  // empty: the kept handle
  bool files = true;
};
struct TestStatement {};
struct VerdictStatement {};
// The four getters of AbstractModule.
enum class Getter { ErreurGenerale, CauseErreur, BravoNuance, Complement };
struct GetStatement {
  Getter name;
};
struct CloseStatement {};
struct QuitStatement {};
struct HelpStatement {};

// `word PATH = EXPR` or `word PATH ARG, ARG` / `word PATH(ARG, ARG)`.
struct WordStatement {
  Path target;
  ExprPtr value;               // set for an assignment
  std::vector<Argument> args;  // a call's arguments written without parentheses
  bool assignment() const { return value != nullptr; }
};
struct EvalStatement {
  ExprPtr value;
};

// `sim ...`: what a learner or an accident does to the held Word.
struct SimStatement {
  enum class Kind {
    Start,
    Dialog,
    Toolbar,
    Window,
    Menu,
    Balloon,
    Hide,
    Minimize,
    Kill,
    FailAfter,
    FailMember,
    Uninstall,
    Install,
    Windows
  };
  Kind kind;
  std::u16string title;  // dialog, toolbar, window
  enum class Owner { Default, Main, Dialog, None };
  Owner owner = Owner::Default;
  int32_t exStyle = 0;                 // window
  int32_t after = 0;                   // fail after=N
  std::string member;                  // fail member=NAME
  std::optional<int32_t> times;        // fail member=NAME times=K
  std::optional<int32_t> errorNumber;  // fail ... number=E
};

using Statement =
    std::variant<InitStatement, TestStatement, VerdictStatement, GetStatement, CloseStatement,
                 QuitStatement, WordStatement, EvalStatement, SimStatement, HelpStatement>;

const char* getterName(Getter g);

}  // namespace cli::script
