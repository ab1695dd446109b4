#include "cli/script/evaluator.h"

#include <cctype>
#include <cmath>

#include "cli/script/vba_operators.h"
#include "platform/automation/error.h"
#include "platform/unicode/unicode.h"

namespace cli::script {

using ole::Late;
using ole::Variant;

namespace {

Variant constant(Constant::Kind k) {
  switch (k) {
    case Constant::Kind::True:
      return Variant::boolean(true);
    case Constant::Kind::False:
      return Variant::boolean(false);
    case Constant::Kind::Nothing:
      return Variant::nothing();
    case Constant::Kind::Empty:
      return Variant();
    case Constant::Kind::Null:
      return Variant::null();
    case Constant::Kind::VbCr:
      return Variant(u"\r");
    case Constant::Kind::VbLf:
      return Variant(u"\n");
    case Constant::Kind::VbTab:
      return Variant(u"\t");
    case Constant::Kind::VbCrLf:
      return Variant(u"\r\n");
    case Constant::Kind::VbNullString:
      return Variant(u"");
  }
  return Variant();
}

// A number written too large for its type (1E400, 1E39!) is an overflow, as VBA has it.
template <class T>
Variant finite(T value) {
  if (!std::isfinite(value)) throw ole::Error(ole::vb::Overflow, kToolSource);
  return Variant(value);
}

// Runs one of the language's own operations (an operator, a function of Visual Basic). The
// conversions of a Variant raise their errors without a source: those are the language's errors,
// and carry its source. Errors that have one (Word's, reached through a default member) keep it.
template <class F>
Variant languageOperation(F&& f) {
  try {
    return f();
  } catch (const ole::Error& e) {
    if (!e.source().empty()) throw;
    ole::ErrorInfo info = e.info();
    info.source = kToolSource;
    throw ole::Error(std::move(info));
  }
}

}  // namespace

std::vector<ole::Arg> Evaluator::arguments(const std::vector<Argument>& args) {
  std::vector<ole::Arg> out;
  out.reserve(args.size());
  for (const auto& a : args) {
    if (a.omitted()) {
      out.emplace_back(ole::missing);
    } else if (!a.name.empty()) {
      out.emplace_back(ole::Named{a.name.c_str(), evaluate(*a.value)});
    } else {
      out.emplace_back(evaluate(*a.value));
    }
  }
  return out;
}

Variant Evaluator::evaluate(const Expr& e) {
  return std::visit(
      [&](const auto& n) -> Variant {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, IntegerLiteral>) {
          return Variant(n.value);
        } else if constexpr (std::is_same_v<N, ShortLiteral>) {
          return Variant(n.value);
        } else if constexpr (std::is_same_v<N, SingleLiteral>) {
          return finite(n.value);
        } else if constexpr (std::is_same_v<N, DecimalLiteral>) {
          return finite(n.value);
        } else if constexpr (std::is_same_v<N, StringLiteral>) {
          return Variant(n.value);
        } else if constexpr (std::is_same_v<N, Constant>) {
          return constant(n.kind);
        } else if constexpr (std::is_same_v<N, Function>) {
          return function(n);
        } else if constexpr (std::is_same_v<N, Path>) {
          return path(n);
        } else if constexpr (std::is_same_v<N, Negate>) {
          Variant v = evaluate(*n.operand);
          return languageOperation([&] { return vbNegate(v); });
        } else if constexpr (std::is_same_v<N, Not>) {
          Variant v = evaluate(*n.operand);
          return languageOperation([&] { return vbNot(v); });
        } else {
          Variant l = evaluate(*n.left);
          Variant r = evaluate(*n.right);
          return languageOperation([&] { return binary(n.op, l, r); });
        }
      },
      e.node);
}

Variant Evaluator::binary(Binary::Op op, const Variant& l, const Variant& r) {
  switch (op) {
    case Binary::Op::Add:
      return vbAdd(l, r);
    case Binary::Op::Subtract:
      return vbSubtract(l, r);
    case Binary::Op::Multiply:
      return vbMultiply(l, r);
    case Binary::Op::Divide:
      return vbDivide(l, r);
    case Binary::Op::Concat:
      return vbConcat(l, r);
    case Binary::Op::Equal:
      return vbCompare(l, r, Comparison::Equal);
    case Binary::Op::NotEqual:
      return vbCompare(l, r, Comparison::NotEqual);
    case Binary::Op::Less:
      return vbCompare(l, r, Comparison::Less);
    case Binary::Op::Greater:
      return vbCompare(l, r, Comparison::Greater);
    case Binary::Op::LessEqual:
      return vbCompare(l, r, Comparison::LessEqual);
    case Binary::Op::GreaterEqual:
      return vbCompare(l, r, Comparison::GreaterEqual);
    case Binary::Op::And:
      return vbAnd(l, r);
    case Binary::Op::Or:
      return vbOr(l, r);
  }
  return Variant();
}

Variant Evaluator::function(const Function& f) {
  std::vector<Variant> a;
  a.reserve(f.args.size());
  for (const auto& e : f.args) a.push_back(evaluate(*e));
  return languageOperation([&] { return vbFunction(f.kind, a); });
}

Variant Evaluator::vbFunction(Function::Kind kind, const std::vector<Variant>& a) {
  switch (kind) {
    case Function::Kind::Chr:
      return vbChr(a[0]);
    case Function::Kind::Len:
      return vbLen(a[0]);
    case Function::Kind::Left:
      return vbLeft(a[0], a[1]);
    case Function::Kind::Right:
      return vbRight(a[0], a[1]);
    case Function::Kind::Mid:
      return vbMid(a[0], a[1], a.size() > 2 ? &a[2] : nullptr);
    case Function::Kind::CStr:
      return vbCStr(a[0]);
    case Function::Kind::CLng:
      return vbCLng(a[0]);
    case Function::Kind::CSng:
      return vbCSng(a[0]);
    case Function::Kind::CDbl:
      return vbCDbl(a[0]);
    case Function::Kind::CInt:
      return vbCInt(a[0]);
    case Function::Kind::CBool:
      return vbCBool(a[0]);
    case Function::Kind::RGB:
      return vbRGB(a[0], a[1], a[2]);
  }
  return Variant();
}

Late Evaluator::owner(const Path& p) {
  // A `.Name` PATH parses only inside a With block, so there is a With object.
  Late cur = p.relative ? with_.back() : application_();
  for (size_t i = 0; i + 1 < p.segments.size(); ++i) {
    const PathSegment& s = p.segments[i];
    std::vector<ole::Arg> args = arguments(s.args);
    member_ = s.name;
    cur = cur.get(s.name, std::move(args));
    member_.clear();
  }
  return cur;
}

Variant Evaluator::path(const Path& p) {
  Late o = owner(p);
  const PathSegment& last = p.segments.back();
  std::vector<ole::Arg> args = arguments(last.args);
  member_ = last.name;
  Variant v = o.get(last.name, std::move(args)).variant();
  member_.clear();
  return v;
}

void Evaluator::call(const CallStatement& s) {
  const PathSegment& last = s.target.segments.back();
  // A macro's name alone calls it, as a Sub is called in VBA.
  if (!s.assignment() && !s.target.relative && s.target.segments.size() == 1 && !last.hasParens &&
      s.args.empty() && macro(last.name)) {
    runMacro(last.name);
    return;
  }
  Late o = owner(s.target);
  if (s.assignment()) {
    std::vector<ole::Arg> index = arguments(last.args);
    Variant value = evaluate(*s.value);
    member_ = last.name;
    o.put(last.name, std::move(value), std::move(index));
    member_.clear();
    return;
  }
  std::vector<ole::Arg> args = last.hasParens ? arguments(last.args) : arguments(s.args);
  member_ = last.name;
  o.call(last.name, std::move(args));
  member_.clear();
}

void Evaluator::run(const Action& a) {
  line_ = a.line;
  std::visit(
      [&](const auto& n) {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, CallStatement>) {
          call(n);
        } else if constexpr (std::is_same_v<N, WithStatement>) {
          // The object is read once, when the block starts; Nothing is 91 there, as in VBA.
          Variant v = evaluate(*n.object);
          if (v.isNothing()) throw ole::Error(ole::vb::ObjectNotSet, kToolSource);
          if (!v.isObject()) throw ole::Error(ole::vb::ObjectRequired, kToolSource);
          with_.emplace_back(std::move(v));
          struct Pop {
            std::vector<Late>& w;
            ~Pop() { w.pop_back(); }
          } pop{with_};
          run(n.body);
        } else {
          for (const auto& b : n.branches) {
            line_ = b.line;
            if (vbCondition(evaluate(*b.condition))) return run(b.body);
          }
          run(n.otherwise);
        }
      },
      a.node);
}

void Evaluator::run(const Block& b) {
  for (const Action& a : b) run(a);
}

void Evaluator::execute(const WordStatement& s) {
  run(s.body);
}

namespace {
std::string folded(std::string_view name) {
  std::string k(name);
  for (auto& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}
}  // namespace

void Evaluator::define(const MacroDefinition& m) {
  macros_[folded(m.name)] = m;
}

bool Evaluator::defines(std::string_view name) const {
  return macros_.count(folded(name)) > 0;
}

const MacroDefinition* Evaluator::macro(std::string_view name) const {
  auto it = macros_.find(folded(name));
  return it == macros_.end() ? nullptr : &it->second;
}

void Evaluator::runMacro(std::string_view name) {
  const MacroDefinition* m = macro(name);
  if (!m) {
    line_ = 0;
    throw ole::Error(ole::vb::SubOrFunctionNotDefined, kToolSource,
                     u"Sub or Function not defined: no macro " + text::utf16(name) + u" (Sub " +
                         text::utf16(name) + u"() ... End Sub defines one)");
  }
  if (!m->body) {
    line_ = m->errorLine;
    throw ole::Error(ole::vb::SubOrFunctionNotDefined, kToolSource,
                     u"Sub or Function not defined: macro " + text::utf16(m->name) +
                         u" did not compile (line " + text::utf16(std::to_string(m->errorLine)) +
                         u": " + text::utf16(m->error) + u")");
  }
  if (calls_ >= kMaxCalls) throw ole::Error(ole::vb::OutOfStackSpace, kToolSource);
  ++calls_;
  struct Leave {
    int& calls;
    ~Leave() { --calls; }
  } leave{calls_};
  // The body stays alive while it runs, even if a statement of it defined the macro anew.
  std::shared_ptr<const Block> body = m->body;
  run(*body);
}

}  // namespace cli::script
