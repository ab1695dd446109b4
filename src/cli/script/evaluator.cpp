#include "cli/script/evaluator.h"

#include "cli/script/vba_operators.h"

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
        } else if constexpr (std::is_same_v<N, DecimalLiteral>) {
          return Variant(n.value);
        } else if constexpr (std::is_same_v<N, StringLiteral>) {
          return Variant(n.value);
        } else if constexpr (std::is_same_v<N, Constant>) {
          return constant(n.kind);
        } else if constexpr (std::is_same_v<N, Chr>) {
          return vbChr(evaluate(*n.code));
        } else if constexpr (std::is_same_v<N, Path>) {
          return path(n);
        } else if constexpr (std::is_same_v<N, Negate>) {
          return vbNegate(evaluate(*n.operand));
        } else {
          Variant l = evaluate(*n.left);
          Variant r = evaluate(*n.right);
          switch (n.op) {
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
          }
          return Variant();
        }
      },
      e.node);
}

Late Evaluator::owner(const Path& p) {
  Late cur = application_();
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

void Evaluator::execute(const WordStatement& s) {
  Late o = owner(s.target);
  const PathSegment& last = s.target.segments.back();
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

}  // namespace cli::script
