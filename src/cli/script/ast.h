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

// A number as written: `1`, `1&` (Long), `2%` (Integer), `0!` (Single), `1.5`, `36#` (Double).
struct IntegerLiteral {
  int32_t value;
};
struct ShortLiteral {
  int16_t value;
};
struct SingleLiteral {
  float value;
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
// A function of Visual Basic's own library: Chr(65), Len(s), RGB(255, 0, 0), ...
struct Function {
  enum class Kind { Chr, Len, Left, Right, Mid, CStr, CLng, CSng, CDbl, CInt, CBool, RGB };
  Kind kind;
  std::vector<ExprPtr> args;
};
// A chain of late-bound reads, its first name looked up on Application, or, for a PATH written
// `.Name` inside a With block, on the With object.
struct Path {
  std::vector<PathSegment> segments;
  bool relative = false;
};
struct Negate {
  ExprPtr operand;
};
struct Not {
  ExprPtr operand;
};
struct Binary {
  enum class Op {
    Add,
    Subtract,
    Multiply,
    Divide,
    Concat,
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual,
    And,
    Or
  };
  Op op;
  ExprPtr left;
  ExprPtr right;
};

struct Expr {
  std::variant<IntegerLiteral, ShortLiteral, SingleLiteral, DecimalLiteral, StringLiteral, Constant,
               Function, Path, Negate, Not, Binary>
      node;
};

// ---- the statements of Visual Basic that `word` lines and macros run

struct Action;
// Statements run in order; the first that fails stops the rest.
using Block = std::vector<Action>;

// `PATH = EXPR` or `PATH ARG, ARG` / `PATH(ARG, ARG)`.
struct CallStatement {
  Path target;
  ExprPtr value;               // set for an assignment
  std::vector<Argument> args;  // a call's arguments written without parentheses
  bool assignment() const { return value != nullptr; }
};
// `With OBJECT` ... `End With`: `.Name` inside reads from OBJECT, evaluated once.
struct WithStatement {
  ExprPtr object;
  Block body;
};
// `If C Then` ... `ElseIf C Then` ... `Else` ... `End If`, or the single-line form.
struct IfStatement {
  struct Branch {
    ExprPtr condition;
    Block body;
    size_t line = 0;  // the line of its If or ElseIf
  };
  std::vector<Branch> branches;  // If, then each ElseIf
  Block otherwise;               // Else
};

struct Action {
  size_t line = 0;  // the script line it starts on (the first of a continued line)
  std::variant<CallStatement, WithStatement, IfStatement> node;
  // The first `.Name` this statement reads outside any With of its own (checked when parsed:
  // such a statement must stand inside a With block).
  std::string relativeName;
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
// `retest`: the learner's document as it is now, judged again by a fresh question.
struct RetestStatement {};
// `exercises`: the catalogue of the exercises.
struct ExercisesStatement {};
// `show [--json | --html PATH]`: the active document as the checks see it.
struct ShowStatement {
  bool json = false;                // the JSON description in the readable output too
  std::optional<std::string> html;  // the page to write, drawn as the grading report draws
};

// `word STATEMENT[: STATEMENT]...`: `PATH = EXPR`, `PATH ARG, ARG`, a single-line If, a With
// block closed on the same line.
struct WordStatement {
  Block body;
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
    Windows,
    Escape,
    CloseDialog,
    Click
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

// `Sub NAME()` ... `End Sub`: a macro, run by `macro NAME`. A body that did not compile is kept
// as such, so that running it says why it cannot run.
struct MacroDefinition {
  std::string name;
  std::shared_ptr<const Block> body;  // null when the body did not compile
  size_t line = 0;                    // the line of `Sub`
  size_t errorLine = 0;               // the first line that did not compile
  std::string error;                  // why
};
// `macro NAME`: runs a macro as Tools > Macro > Run does.
struct MacroStatement {
  std::string name;
};

using Statement = std::variant<InitStatement, TestStatement, VerdictStatement, GetStatement,
                               CloseStatement, QuitStatement, WordStatement, EvalStatement,
                               SimStatement, HelpStatement, MacroDefinition, MacroStatement,
                               ShowStatement, ExercisesStatement, RetestStatement>;

const char* getterName(Getter g);

}  // namespace cli::script
