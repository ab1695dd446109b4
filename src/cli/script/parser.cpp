#include "cli/script/parser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "cli/script/lexer.h"
#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"

namespace cli::script {

const char* getterName(Getter g) {
  switch (g) {
    case Getter::ErreurGenerale:
      return "ErreurGenerale";
    case Getter::CauseErreur:
      return "CauseErreur";
    case Getter::BravoNuance:
      return "BravoNuance";
    case Getter::Complement:
      return "Complement";
  }
  return "?";
}

namespace {

bool same(std::string_view a, std::string_view b) {
  return text::equalsNoCaseAscii(a, b);
}

ExprPtr node(auto n) {
  return std::make_shared<const Expr>(Expr{std::move(n)});
}

// Names Visual Basic keeps for itself: never the first name of a PATH.
bool reserved(std::string_view name) {
  static constexpr std::string_view words[] = {"And",  "Or",     "Not", "If",   "Then",
                                               "Else", "ElseIf", "End", "With", "Sub"};
  for (auto w : words)
    if (same(name, w)) return true;
  return false;
}

// The functions of Visual Basic's library the language knows, with how many arguments each takes.
struct FunctionInfo {
  const char* name;
  Function::Kind kind;
  size_t minArgs, maxArgs;
};
constexpr FunctionInfo kFunctions[] = {
    {"Chr", Function::Kind::Chr, 1, 1},     {"Len", Function::Kind::Len, 1, 1},
    {"Left", Function::Kind::Left, 2, 2},   {"Right", Function::Kind::Right, 2, 2},
    {"Mid", Function::Kind::Mid, 2, 3},     {"CStr", Function::Kind::CStr, 1, 1},
    {"CLng", Function::Kind::CLng, 1, 1},   {"CSng", Function::Kind::CSng, 1, 1},
    {"CDbl", Function::Kind::CDbl, 1, 1},   {"CInt", Function::Kind::CInt, 1, 1},
    {"CBool", Function::Kind::CBool, 1, 1}, {"RGB", Function::Kind::RGB, 3, 3},
};

std::string argumentCount(size_t lo, size_t hi) {
  static const char* words[] = {"no", "one", "two", "three"};
  std::string n = lo == hi ? words[lo] : std::string(words[lo]) + " or " + words[hi];
  return n + (hi == 1 ? " argument" : " arguments");
}

// ---- expressions (recursive descent, VBA's precedence: unary minus, then * /, then + -, then &,
// then the comparisons, then Not, then And, then Or)

class ExprParser {
 public:
  explicit ExprParser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  const Token& peek() const { return t_[pos_]; }
  bool at(TokenKind k) const { return peek().kind == k; }
  bool atWord(std::string_view w) const {
    return at(TokenKind::Identifier) && same(peek().text, w);
  }
  Token next() { return t_[pos_ == t_.size() - 1 ? pos_ : pos_++]; }
  bool accept(TokenKind k) {
    if (!at(k)) return false;
    next();
    return true;
  }
  bool acceptWord(std::string_view w) {
    if (!atWord(w)) return false;
    next();
    return true;
  }
  [[noreturn]] void fail(const std::string& what) const {
    const Token& t = peek();
    std::string found =
        t.kind == TokenKind::End ? std::string(describe(t.kind)) : "'" + shown(t) + "'";
    throw SyntaxError(what + ", found " + found + " at column " + std::to_string(t.column));
  }
  static std::string shown(const Token& t) {
    return t.kind == TokenKind::String ? "\"" + t.text + "\"" : t.text;
  }
  void expect(TokenKind k) {
    if (!accept(k)) fail(std::string("expected ") + describe(k));
  }
  void expectEnd() {
    if (!at(TokenKind::End)) fail("expected the end of the statement");
  }
  // Where a statement ends: the end of the line, a ':' or the Else of a single-line If.
  bool atStatementEnd() const {
    return at(TokenKind::End) || at(TokenKind::Colon) || atWord("Else");
  }

  // The first `.Name` read since the last call, for the With check; cleared by the call.
  std::string takeRelative() { return std::exchange(relative_, {}); }
  int depth() const { return depth_; }

  // An expression nests at most this deep (parentheses, call arguments, signs, operators in a
  // row, single-line Ifs and With blocks), so that reading, evaluating and freeing it stay well
  // within the stack.
  static constexpr int kMaxDepth = 256;

  // The nesting a reading function adds for the time it runs: one level for an expression in
  // parentheses or an argument, one per operator it chains (each makes the tree one deeper).
  class Nesting {
   public:
    explicit Nesting(ExprParser& p, bool level) : p_(p) {
      if (level) deeper();
    }
    ~Nesting() { p_.depth_ -= added_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    void deeper() {
      ++added_;
      if (++p_.depth_ > kMaxDepth)
        p_.fail("expression nested too deeply (more than " + std::to_string(kMaxDepth) +
                " levels)");
    }

   private:
    ExprParser& p_;
    int added_ = 0;
  };

  ExprPtr expression() {
    Nesting n(*this, true);
    ExprPtr left = conjunction();
    while (acceptWord("Or")) {
      n.deeper();
      left = node(Binary{Binary::Op::Or, left, conjunction()});
    }
    return left;
  }

  ExprPtr conjunction() {
    Nesting n(*this, false);
    ExprPtr left = negation();
    while (acceptWord("And")) {
      n.deeper();
      left = node(Binary{Binary::Op::And, left, negation()});
    }
    return left;
  }

  ExprPtr negation() {
    Nesting n(*this, false);
    if (acceptWord("Not")) return n.deeper(), node(Not{negation()});
    return comparison();
  }

  ExprPtr comparison() {
    Nesting n(*this, false);
    ExprPtr left = concatenation();
    for (;;) {
      Binary::Op op;
      switch (peek().kind) {
        case TokenKind::Equals:
          op = Binary::Op::Equal;
          break;
        case TokenKind::NotEqual:
          op = Binary::Op::NotEqual;
          break;
        case TokenKind::Less:
          op = Binary::Op::Less;
          break;
        case TokenKind::Greater:
          op = Binary::Op::Greater;
          break;
        case TokenKind::LessEqual:
          op = Binary::Op::LessEqual;
          break;
        case TokenKind::GreaterEqual:
          op = Binary::Op::GreaterEqual;
          break;
        default:
          return left;
      }
      next();
      n.deeper();
      left = node(Binary{op, left, concatenation()});
    }
  }

  ExprPtr concatenation() {
    Nesting n(*this, false);
    ExprPtr left = additive();
    while (accept(TokenKind::Ampersand)) {
      n.deeper();
      left = node(Binary{Binary::Op::Concat, left, additive()});
    }
    return left;
  }

  ExprPtr additive() {
    Nesting n(*this, false);
    ExprPtr left = term();
    for (;;) {
      if (accept(TokenKind::Plus)) {
        n.deeper();
        left = node(Binary{Binary::Op::Add, left, term()});
      } else if (accept(TokenKind::Minus)) {
        n.deeper();
        left = node(Binary{Binary::Op::Subtract, left, term()});
      } else {
        return left;
      }
    }
  }

  ExprPtr term() {
    Nesting n(*this, false);
    ExprPtr left = unary();
    for (;;) {
      if (accept(TokenKind::Star)) {
        n.deeper();
        left = node(Binary{Binary::Op::Multiply, left, unary()});
      } else if (accept(TokenKind::Slash)) {
        n.deeper();
        left = node(Binary{Binary::Op::Divide, left, unary()});
      } else {
        return left;
      }
    }
  }

  ExprPtr unary() {
    Nesting n(*this, false);
    if (accept(TokenKind::Minus)) return n.deeper(), node(Negate{unary()});
    if (accept(TokenKind::Plus)) return n.deeper(), unary();
    return primary();
  }

  ExprPtr number(const Token& t) {
    switch (t.suffix) {
      case '%':
        return node(ShortLiteral{static_cast<int16_t>(t.number)});
      case '!':
        return node(SingleLiteral{static_cast<float>(t.number)});
      default:
        if (t.kind == TokenKind::Integer)
          return node(IntegerLiteral{static_cast<int32_t>(t.number)});
        return node(DecimalLiteral{t.number});
    }
  }

  ExprPtr primary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Integer:
      case TokenKind::Decimal:
        return number(next());
      case TokenKind::String:
        return node(StringLiteral{text::utf16(next().text)});
      case TokenKind::LeftParen: {
        next();
        ExprPtr e = expression();
        expect(TokenKind::RightParen);
        return e;
      }
      case TokenKind::Identifier:
        if (reserved(t.text)) fail("expected a value");
        return pathOrBuiltin();
      case TokenKind::Dot:
        return node(path(false));
      default:
        fail("expected a value");
    }
  }

  // A builtin of the language, or a PATH.
  ExprPtr pathOrBuiltin() {
    const Token& first = peek();
    static const std::pair<const char*, Constant::Kind> constants[] = {
        {"True", Constant::Kind::True},       {"False", Constant::Kind::False},
        {"Nothing", Constant::Kind::Nothing}, {"Empty", Constant::Kind::Empty},
        {"Null", Constant::Kind::Null},       {"vbCr", Constant::Kind::VbCr},
        {"vbLf", Constant::Kind::VbLf},       {"vbTab", Constant::Kind::VbTab},
        {"vbCrLf", Constant::Kind::VbCrLf},   {"vbNullString", Constant::Kind::VbNullString},
    };
    for (const auto& [name, kind] : constants) {
      if (same(first.text, name)) {
        next();
        if (at(TokenKind::Dot) || at(TokenKind::LeftParen))
          fail(std::string(name) + " is a value, not an object");
        return node(Constant{kind});
      }
    }
    // A name of Word's enumerations (wdCell, msoTrue) is its value, as in a macro.
    if (auto value = eword::wordConstant(first.text)) {
      next();
      if (at(TokenKind::Dot) || at(TokenKind::LeftParen))
        fail(first.text + " is a value, not an object");
      return node(IntegerLiteral{*value});
    }
    // Visual Basic's own functions come before Word's members of the same name (Left).
    if (t_[pos_ + 1].kind == TokenKind::LeftParen) {
      for (const auto& f : kFunctions) {
        if (!same(first.text, f.name)) continue;
        next();
        next();
        Function call{f.kind, {}};
        if (!at(TokenKind::RightParen)) {
          for (;;) {
            if (at(TokenKind::Identifier) && t_[pos_ + 1].kind == TokenKind::NamedAssign)
              fail(std::string(f.name) + " takes its arguments by position");
            if (at(TokenKind::Comma) || at(TokenKind::RightParen))
              fail(std::string(f.name) + " cannot leave an argument out");
            call.args.push_back(expression());
            if (!accept(TokenKind::Comma)) break;
          }
        }
        if (!at(TokenKind::RightParen) || call.args.size() < f.minArgs ||
            call.args.size() > f.maxArgs)
          fail(std::string(f.name) + " takes " + argumentCount(f.minArgs, f.maxArgs) +
               ": expected ')'");
        next();
        if (at(TokenKind::Dot)) fail(std::string(f.name) + " gives a value, not an object");
        return node(std::move(call));
      }
    }
    return node(path(false));
  }

  // [.]Name[(args)]{.Name[(args)]}. At the head of a statement a '(' written after a space
  // opens the call's arguments rather than the last name's, as VBA reads `TypeText ("x")`.
  Path path(bool statementHead) {
    Path p;
    if (accept(TokenKind::Dot)) {
      p.relative = true;
      if (at(TokenKind::Identifier) && relative_.empty()) relative_ = "." + peek().text;
    }
    for (;;) {
      if (!at(TokenKind::Identifier)) fail("expected a name");
      PathSegment seg;
      seg.name = next().text;
      if (at(TokenKind::LeftParen) && !(statementHead && peek().spaceBefore)) {
        next();
        seg.hasParens = true;
        seg.args = arguments(TokenKind::RightParen);
        expect(TokenKind::RightParen);
      }
      p.segments.push_back(std::move(seg));
      if (!accept(TokenKind::Dot)) return p;
    }
  }

  // ARG, ARG, ... up to `close` (not consumed; TokenKind::End: the end of the statement). An
  // empty place is an omitted argument; `Name:=` names one.
  std::vector<Argument> arguments(TokenKind close) {
    auto closed = [&] { return close == TokenKind::End ? atStatementEnd() : at(close); };
    std::vector<Argument> args;
    if (closed()) return args;
    bool named = false;
    for (;;) {
      Argument a;
      if (at(TokenKind::Comma) || closed()) {
        // omitted
      } else {
        if (at(TokenKind::Identifier) && t_[pos_ + 1].kind == TokenKind::NamedAssign) {
          a.name = next().text;
          next();
          named = true;
        } else if (named) {
          fail("a positional argument cannot follow a named one");
        }
        a.value = expression();
      }
      if (a.omitted() && named) fail("an argument cannot be left out after a named one");
      args.push_back(std::move(a));
      if (!accept(TokenKind::Comma)) break;
    }
    if (!closed()) fail(close == TokenKind::RightParen ? "expected ',' or ')'" : "expected ','");
    return args;
  }

  // ---- statements: a line read as a list of items, the blocks put together afterwards

  struct Item {
    enum class Kind { Action, WithStart, EndWith, IfStart, ElseIf, Else, EndIf };
    Kind kind = Kind::Action;
    size_t line = 0;
    Action action;         // Kind::Action
    ExprPtr expr;          // the With object, the If or ElseIf condition
    std::string relative;  // the first `.Name` of expr
  };

  // The statements of one line up to its end (or, in a single-line If, up to its Else).
  std::vector<Item> items(size_t line, bool stopAtElse) {
    std::vector<Item> out;
    for (;;) {
      while (accept(TokenKind::Colon)) {
      }
      if (at(TokenKind::End) || (stopAtElse && atWord("Else"))) break;
      // A block's Else and ElseIf may have a statement right after them.
      if (item(line, out)) continue;
      if (at(TokenKind::End) || (stopAtElse && atWord("Else"))) break;
      if (!accept(TokenKind::Colon)) fail("expected ':' or the end of the statement");
    }
    return out;
  }

  // One item; true for the headers after which a statement may follow without a ':'.
  bool item(size_t line, std::vector<Item>& out) {
    Item it;
    it.line = line;
    relative_.clear();
    if (acceptWord("If")) {
      Nesting n(*this, true);
      ExprPtr condition = expression();
      if (!acceptWord("Then")) fail("expected Then after the condition of If");
      if (at(TokenKind::End)) {
        it.kind = Item::Kind::IfStart;
        it.expr = condition;
        it.relative = takeRelative();
        out.push_back(std::move(it));
        return false;
      }
      std::string relative = takeRelative();
      IfStatement s;
      s.branches.push_back({condition, assemble(items(line, true), depth()), line});
      if (acceptWord("Else")) s.otherwise = assemble(items(line, true), depth());
      if (!at(TokenKind::End)) fail("expected the end of the single-line If");
      it.action.line = line;
      it.action.node = std::move(s);
      it.action.relativeName = relative;
      out.push_back(std::move(it));
      return false;
    }
    if (acceptWord("ElseIf")) {
      it.kind = Item::Kind::ElseIf;
      it.expr = expression();
      if (!acceptWord("Then")) fail("expected Then after the condition of ElseIf");
      it.relative = takeRelative();
      out.push_back(std::move(it));
      return true;
    }
    if (acceptWord("Else")) {
      it.kind = Item::Kind::Else;
      out.push_back(std::move(it));
      return true;
    }
    if (acceptWord("End")) {
      if (acceptWord("With")) {
        it.kind = Item::Kind::EndWith;
      } else if (acceptWord("If")) {
        it.kind = Item::Kind::EndIf;
      } else if (atWord("Sub")) {
        fail("End Sub must stand on a line of its own, at the end of a Sub");
      } else {
        fail("expected With, If or Sub after End");
      }
      out.push_back(std::move(it));
      return false;
    }
    if (acceptWord("With")) {
      it.kind = Item::Kind::WithStart;
      it.expr = expression();
      it.relative = takeRelative();
      out.push_back(std::move(it));
      return false;
    }
    if (atWord("Sub")) fail("a Sub starts a line of its own, outside any other Sub");
    if (at(TokenKind::Identifier) && reserved(peek().text))
      fail("'" + peek().text + "' cannot start a statement");
    if (!at(TokenKind::Identifier) && !at(TokenKind::Dot)) fail("expected a statement");
    it.action.line = line;
    it.action.node = call();
    it.action.relativeName = takeRelative();
    out.push_back(std::move(it));
    return false;
  }

  // `PATH = EXPR` or `PATH ARGS`.
  CallStatement call() {
    CallStatement s;
    s.target = path(true);
    if (accept(TokenKind::Equals)) {
      s.value = expression();
    } else if (!atStatementEnd()) {
      if (s.target.segments.back().hasParens) fail("expected '=' or the end of the statement");
      s.args = arguments(TokenKind::End);
    }
    if (!atStatementEnd()) fail("expected the end of the statement");
    return s;
  }

 private:
  std::vector<Token> t_;
  size_t pos_ = 0;
  int depth_ = 0;
  std::string relative_;

 public:
  // Puts the items of a line or of a Sub's body together into blocks: With ... End With,
  // If ... ElseIf ... Else ... End If. `depth` is the nesting the items stand in already.
  static Block assemble(std::vector<Item> items, int depth);
};

// A statement that cannot be parsed, at a line of its own (in a Sub's body).
class LineError : public SyntaxError {
 public:
  LineError(size_t line, const std::string& message) : SyntaxError(message), line_(line) {}
  size_t line() const { return line_; }

 private:
  size_t line_;
};

Block ExprParser::assemble(std::vector<Item> items, int depth) {
  using Kind = Item::Kind;
  struct Frame {
    Kind kind;  // WithStart or IfStart
    size_t line;
    ExprPtr object;
    std::string relative;
    Block body;
    std::vector<IfStatement::Branch> branches;
    Block otherwise;
    bool inElse = false;
    Block& active() {
      if (kind == Kind::WithStart) return body;
      return inElse ? otherwise : branches.back().body;
    }
  };
  Block root;
  std::vector<Frame> open;
  auto active = [&]() -> Block& { return open.empty() ? root : open.back().active(); };
  auto inIf = [&](const Item& it, const char* what) {
    if (open.empty() || open.back().kind != Kind::IfStart)
      throw LineError(it.line, std::string(what) + " without a block If");
  };
  for (auto& it : items) {
    switch (it.kind) {
      case Kind::Action:
        active().push_back(std::move(it.action));
        break;
      case Kind::WithStart:
      case Kind::IfStart:
        if (depth + static_cast<int>(open.size()) >= kMaxDepth)
          throw LineError(it.line, "blocks nested too deeply (more than " +
                                       std::to_string(kMaxDepth) + " levels)");
        open.push_back(Frame{it.kind, it.line, it.expr, it.relative, {}, {}, {}, false});
        if (it.kind == Kind::IfStart) open.back().branches.push_back({it.expr, {}, it.line});
        break;
      case Kind::ElseIf:
        inIf(it, "ElseIf");
        if (open.back().inElse) throw LineError(it.line, "ElseIf after Else");
        open.back().branches.push_back({it.expr, {}, it.line});
        if (open.back().relative.empty()) open.back().relative = it.relative;
        break;
      case Kind::Else:
        inIf(it, "Else");
        if (open.back().inElse) throw LineError(it.line, "a second Else in one If");
        open.back().inElse = true;
        break;
      case Kind::EndIf: {
        inIf(it, "End If");
        Frame f = std::move(open.back());
        open.pop_back();
        Action a;
        a.line = f.line;
        a.node = IfStatement{std::move(f.branches), std::move(f.otherwise)};
        a.relativeName = f.relative;
        active().push_back(std::move(a));
        break;
      }
      case Kind::EndWith: {
        if (open.empty() || open.back().kind != Kind::WithStart)
          throw LineError(it.line, "End With without With");
        Frame f = std::move(open.back());
        open.pop_back();
        Action a;
        a.line = f.line;
        a.node = WithStatement{f.object, std::move(f.body)};
        a.relativeName = f.relative;
        active().push_back(std::move(a));
        break;
      }
    }
  }
  if (!open.empty()) {
    const Frame& f = open.back();
    throw LineError(
        f.line, f.kind == Kind::WithStart ? "With without End With" : "block If without End If");
  }
  return root;
}

// A `.Name` outside every With reads from nothing: Visual Basic refuses it before running.
void checkWith(const Block& b, int withDepth) {
  for (const Action& a : b) {
    if (withDepth == 0 && !a.relativeName.empty())
      throw LineError(a.line, "'" + a.relativeName + "' outside a With block");
    if (const auto* w = std::get_if<WithStatement>(&a.node)) {
      checkWith(w->body, withDepth + 1);
    } else if (const auto* i = std::get_if<IfStatement>(&a.node)) {
      for (const auto& br : i->branches) checkWith(br.body, withDepth);
      checkWith(i->otherwise, withDepth);
    }
  }
}

// ---- the words of host and sim statements: KEY=VALUE items and positional values

struct Item {
  std::string key;  // empty for a positional item
  std::string value;
  bool quoted = false;
};

// Splits on blanks; "..." (with "" for a quote) may hold blanks, also after KEY=.
std::vector<Item> items(std::string_view s) {
  std::vector<Item> out;
  size_t i = 0;
  auto quoted = [&](std::string& into) {
    ++i;
    for (;;) {
      if (i >= s.size()) throw SyntaxError("string without its closing quote");
      if (s[i] == '"') {
        if (i + 1 < s.size() && s[i + 1] == '"') {
          into += '"';
          i += 2;
          continue;
        }
        ++i;
        return;
      }
      into += s[i++];
    }
  };
  while (i < s.size()) {
    if (std::isspace(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    Item it;
    if (s[i] == '"') {
      quoted(it.value);
      it.quoted = true;
    } else {
      size_t start = i;
      while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '=' &&
             s[i] != '"')
        ++i;
      std::string word(s.substr(start, i - start));
      if (i < s.size() && s[i] == '=') {
        if (word.empty()) throw SyntaxError("'=' without a name before it");
        it.key = word;
        ++i;
        if (i < s.size() && s[i] == '"') {
          quoted(it.value);
          it.quoted = true;
        } else {
          size_t vstart = i;
          while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
          it.value = std::string(s.substr(vstart, i - vstart));
          if (it.value.empty()) throw SyntaxError(word + "= needs a value");
        }
      } else {
        if (i < s.size() && s[i] == '"') throw SyntaxError("unexpected '\"' after " + word);
        it.value = word;
      }
    }
    if (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])))
      throw SyntaxError("expected a blank after " +
                        (it.key.empty() ? "\"" + it.value + "\"" : it.key + "=" + it.value));
    out.push_back(std::move(it));
  }
  return out;
}

// A 32-bit integer written in decimal (optionally signed) or in hexadecimal (0x1F, &H1F).
std::optional<int32_t> integer(std::string_view v) {
  int base = 10;
  bool negative = false;
  if (!v.empty() && (v[0] == '-' || v[0] == '+')) {
    negative = v[0] == '-';
    v.remove_prefix(1);
  }
  if (v.size() > 2 && (v.substr(0, 2) == "0x" || v.substr(0, 2) == "0X" || v.substr(0, 2) == "&H" ||
                       v.substr(0, 2) == "&h")) {
    base = 16;
    v.remove_prefix(2);
  }
  if (v.empty()) return std::nullopt;
  int64_t n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n, base);
  if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
  if (negative) n = -n;
  // Hexadecimal values may name the bits of a 32-bit word (0xFFFFFFFF).
  if (base == 16 && !negative && n > std::numeric_limits<int32_t>::max() && n <= 0xFFFFFFFFLL)
    n -= 0x100000000LL;
  if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(n);
}

int32_t integerOption(const Item& it) {
  auto n = integer(it.value);
  if (!n) throw SyntaxError(it.key + "= needs a 32-bit integer, not '" + it.value + "'");
  return *n;
}

[[noreturn]] void unknownOption(const Item& it, const std::string& statement,
                                const std::string& known) {
  if (it.key.empty())
    throw SyntaxError("unexpected '" + it.value + "' in " + statement + " (options: " + known +
                      ")");
  throw SyntaxError("unknown option '" + it.key + "' of " + statement + " (options: " + known +
                    ")");
}

InitStatement parseInit(std::string_view rest) {
  auto its = items(rest);
  if (its.empty() || !its[0].key.empty() || its[0].quoted)
    throw SyntaxError(
        "init needs a question number: init N [workdir=PATH] [app=keep|none] "
        "[handle=keep|-1|<number>] [files=yes|no]");
  InitStatement s;
  auto n = integer(its[0].value);
  if (!n) throw SyntaxError("init needs a question number, not '" + its[0].value + "'");
  s.question = *n;
  std::vector<std::string> seen;
  for (size_t i = 1; i < its.size(); ++i) {
    const Item& it = its[i];
    for (const auto& k : seen)
      if (same(k, it.key)) throw SyntaxError(it.key + "= given twice");
    if (!it.key.empty()) seen.push_back(it.key);
    if (same(it.key, "workdir")) {
      s.workdir = it.value;
    } else if (same(it.key, "app")) {
      if (same(it.value, "keep")) {
        s.app = InitStatement::App::Keep;
      } else if (same(it.value, "none")) {
        s.app = InitStatement::App::None;
      } else {
        throw SyntaxError("app= is keep or none, not '" + it.value + "'");
      }
    } else if (same(it.key, "handle")) {
      if (same(it.value, "keep")) {
        s.handle.reset();
      } else {
        auto h = integer(it.value);
        if (!h) throw SyntaxError("handle= is keep, -1 or a number, not '" + it.value + "'");
        s.handle = *h;
      }
    } else if (same(it.key, "files")) {
      if (same(it.value, "yes")) {
        s.files = true;
      } else if (same(it.value, "no")) {
        s.files = false;
      } else {
        throw SyntaxError("files= is yes or no, not '" + it.value + "'");
      }
    } else {
      unknownOption(it, "init", "workdir=, app=, handle=, files=");
    }
  }
  return s;
}

SimStatement parseSim(std::string_view rest) {
  auto its = items(rest);
  static const char* usage =
      "sim start|dialog|toolbar|window|menu|balloon|hide|minimize|kill|fail|uninstall|install|"
      "windows|escape|closedialog|click";
  if (its.empty() || !its[0].key.empty() || its[0].quoted)
    throw SyntaxError(std::string("sim needs what to do: ") + usage);
  const std::string& what = its[0].value;
  SimStatement s;
  std::vector<Item> opts(its.begin() + 1, its.end());
  auto noArgs = [&](SimStatement::Kind k) {
    if (!opts.empty()) unknownOption(opts[0], "sim " + what, "none");
    s.kind = k;
  };
  auto title = [&](const std::string& form) {
    if (opts.empty() || !opts[0].key.empty())
      throw SyntaxError("sim " + what + " needs a title: " + form);
    s.title = text::utf16(opts[0].value);
    opts.erase(opts.begin());
  };
  std::vector<std::string> seen;
  auto once = [&](const Item& it) {
    for (const auto& k : seen)
      if (same(k, it.key)) throw SyntaxError(it.key + "= given twice");
    seen.push_back(it.key);
  };
  if (same(what, "start")) {
    noArgs(SimStatement::Kind::Start);
  } else if (same(what, "menu")) {
    noArgs(SimStatement::Kind::Menu);
  } else if (same(what, "balloon")) {
    noArgs(SimStatement::Kind::Balloon);
  } else if (same(what, "hide")) {
    noArgs(SimStatement::Kind::Hide);
  } else if (same(what, "minimize")) {
    noArgs(SimStatement::Kind::Minimize);
  } else if (same(what, "kill")) {
    noArgs(SimStatement::Kind::Kill);
  } else if (same(what, "uninstall")) {
    noArgs(SimStatement::Kind::Uninstall);
  } else if (same(what, "install")) {
    noArgs(SimStatement::Kind::Install);
  } else if (same(what, "windows")) {
    noArgs(SimStatement::Kind::Windows);
  } else if (same(what, "escape")) {
    noArgs(SimStatement::Kind::Escape);
  } else if (same(what, "closedialog")) {
    noArgs(SimStatement::Kind::CloseDialog);
  } else if (same(what, "click")) {
    noArgs(SimStatement::Kind::Click);
  } else if (same(what, "dialog")) {
    s.kind = SimStatement::Kind::Dialog;
    title("sim dialog \"TITLE\" [owner=main|dialog]");
    for (const auto& it : opts) {
      once(it);
      if (!same(it.key, "owner")) unknownOption(it, "sim dialog", "owner=main|dialog");
      if (same(it.value, "main")) {
        s.owner = SimStatement::Owner::Main;
      } else if (same(it.value, "dialog")) {
        s.owner = SimStatement::Owner::Dialog;
      } else {
        throw SyntaxError("owner= of sim dialog is main or dialog, not '" + it.value + "'");
      }
    }
  } else if (same(what, "toolbar")) {
    s.kind = SimStatement::Kind::Toolbar;
    title("sim toolbar \"TITLE\"");
    if (!opts.empty()) unknownOption(opts[0], "sim toolbar", "none");
  } else if (same(what, "window")) {
    s.kind = SimStatement::Kind::Window;
    title("sim window \"TITLE\" exstyle=N [owner=none|main]");
    bool hasStyle = false;
    for (const auto& it : opts) {
      once(it);
      if (same(it.key, "exstyle")) {
        s.exStyle = integerOption(it);
        hasStyle = true;
      } else if (same(it.key, "owner")) {
        if (same(it.value, "none")) {
          s.owner = SimStatement::Owner::None;
        } else if (same(it.value, "main")) {
          s.owner = SimStatement::Owner::Main;
        } else {
          throw SyntaxError("owner= of sim window is none or main, not '" + it.value + "'");
        }
      } else {
        unknownOption(it, "sim window", "exstyle=N, owner=none|main");
      }
    }
    if (!hasStyle) throw SyntaxError("sim window needs exstyle=N");
  } else if (same(what, "fail")) {
    bool hasAfter = false, hasMember = false;
    for (const auto& it : opts) {
      once(it);
      if (same(it.key, "after")) {
        s.after = integerOption(it);
        if (s.after < 0) throw SyntaxError("after= cannot be negative");
        hasAfter = true;
      } else if (same(it.key, "member")) {
        if (it.value.empty()) throw SyntaxError("member= needs a name");
        s.member = it.value;
        hasMember = true;
      } else if (same(it.key, "times")) {
        s.times = integerOption(it);
        if (*s.times < 1) throw SyntaxError("times= is at least 1");
      } else if (same(it.key, "number")) {
        s.errorNumber = integerOption(it);
      } else {
        unknownOption(it, "sim fail", "after=N | member=NAME [times=K], number=E");
      }
    }
    if (hasAfter == hasMember)
      throw SyntaxError(
          "sim fail takes either after=N [number=E] or member=NAME [times=K] [number=E]");
    if (hasAfter && s.times) throw SyntaxError("times= goes with member=, not after=");
    s.kind = hasAfter ? SimStatement::Kind::FailAfter : SimStatement::Kind::FailMember;
  } else {
    throw SyntaxError("unknown sim action '" + what + "' (" + usage + ")");
  }
  return s;
}

WordStatement parseWord(std::string_view rest, size_t column) {
  ExprParser p(tokenize(rest, column));
  if (p.at(TokenKind::End)) throw SyntaxError("word needs a statement: PATH = EXPR or PATH ARGS");
  WordStatement s;
  s.body = ExprParser::assemble(p.items(0, false), 0);
  checkWith(s.body, 0);
  return s;
}

MacroStatement parseMacro(std::string_view rest) {
  auto its = items(rest);
  auto isName = [](const std::string& v) {
    if (v.empty() || !(std::isalpha(static_cast<unsigned char>(v[0])))) return false;
    for (char c : v)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
  };
  if (its.size() != 1 || !its[0].key.empty() || its[0].quoted || !isName(its[0].value))
    throw SyntaxError("macro needs the name of a Sub: macro NAME");
  return MacroStatement{its[0].value};
}

std::string_view trimmedLeft(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return s;
}

std::string_view trimmed(std::string_view s) {
  s = trimmedLeft(s);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

void noMore(std::string_view rest, const std::string& keyword) {
  rest = trimmedLeft(rest);
  if (!rest.empty()) throw SyntaxError("unexpected '" + std::string(rest) + "' after " + keyword);
}

// The words of a line, its tokens, or nothing when it cannot be split into tokens.
std::optional<std::vector<Token>> tokensOf(std::string_view text) {
  try {
    return tokenize(text);
  } catch (const SyntaxError&) {
    return std::nullopt;
  }
}

bool isWord(const Token& t, std::string_view w) {
  return t.kind == TokenKind::Identifier && same(t.text, w);
}

bool isEndSub(std::string_view text) {
  auto t = tokensOf(text);
  return t && t->size() == 3 && isWord((*t)[0], "End") && isWord((*t)[1], "Sub");
}

// `Sub NAME()` (also `Public Sub`, `Private Sub`): the name, or nothing for another line; raises
// SyntaxError for a Sub line that is not well formed.
std::optional<std::string> subHeader(std::string_view text) {
  std::string_view s = trimmedLeft(text);
  size_t n = 0;
  while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
  std::string_view first = s.substr(0, n);
  if (same(first, "Public") || same(first, "Private")) {
    std::string_view after = trimmedLeft(s.substr(n));
    size_t m = 0;
    while (m < after.size() && std::isalpha(static_cast<unsigned char>(after[m]))) ++m;
    if (!same(after.substr(0, m), "Sub") ||
        (m < after.size() && !std::isspace(static_cast<unsigned char>(after[m]))))
      return std::nullopt;
  } else if (!same(first, "Sub") ||
             (n < s.size() && !std::isspace(static_cast<unsigned char>(s[n])))) {
    return std::nullopt;
  }
  ExprParser p(tokenize(text));
  if (!p.acceptWord("Public")) p.acceptWord("Private");
  p.acceptWord("Sub");
  if (!p.at(TokenKind::Identifier) || reserved(p.peek().text))
    p.fail("Sub needs a name: Sub NAME()");
  std::string name = p.next().text;
  if (p.accept(TokenKind::LeftParen) && !p.accept(TokenKind::RightParen))
    p.fail("a macro takes no arguments: Sub " + name + "()");
  p.expectEnd();
  return name;
}

// A line as the parser reads it: continued lines (ending in " _") joined into one.
struct LogicalLine {
  size_t line = 0;  // its first line
  std::string text;
  bool unfinished = false;  // the last line of the text ends in " _"
};

bool continues(std::string_view l) {
  while (!l.empty() && std::isspace(static_cast<unsigned char>(l.back()))) l.remove_suffix(1);
  if (l.empty() || l.back() != '_') return false;
  l.remove_suffix(1);
  return l.empty() || l.back() == ' ' || l.back() == '\t';
}

std::vector<LogicalLine> logicalLines(std::string_view text, size_t firstLine) {
  std::vector<LogicalLine> out;
  // A byte-order mark at the start of a file is not part of the first statement.
  size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  size_t lineNo = firstLine - 1;
  std::optional<LogicalLine> cur;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNo;
    bool first = !cur;
    if (first) cur = LogicalLine{lineNo, {}, false};
    // A `#` comment of the script is never continued.
    bool hashComment = first && !trimmedLeft(line).empty() && trimmedLeft(line).front() == '#';
    if (!hashComment && continues(line)) {
      std::string_view piece = first ? line : trimmedLeft(line);
      while (piece.back() != '_') piece.remove_suffix(1);
      piece.remove_suffix(1);
      cur->text += piece;
      cur->unfinished = true;
    } else {
      cur->text += first ? line : trimmedLeft(line);
      cur->unfinished = false;
      out.push_back(std::move(*cur));
      cur.reset();
    }
    if (end == text.size()) break;
    pos = end + 1;
  }
  if (cur) out.push_back(std::move(*cur));
  return out;
}

constexpr const char* kDanglingContinuation = "a line continuation ' _' with no line after it";

}  // namespace

ExprPtr parseExpression(std::string_view text) {
  ExprParser p(tokenize(text));
  if (p.at(TokenKind::End)) throw SyntaxError("expected an expression");
  ExprPtr e = p.expression();
  p.expectEnd();
  if (auto r = p.takeRelative(); !r.empty()) throw SyntaxError("'" + r + "' outside a With block");
  return e;
}

std::optional<Statement> parseStatement(std::string_view line) {
  std::string_view s = trimmed(line);
  if (s.empty() || s.front() == '#') return std::nullopt;
  size_t column = line.size() - trimmedLeft(line).size() + 1;
  if (s.front() == '?') {
    ExprParser p(tokenize(s.substr(1), column + 1));
    if (p.at(TokenKind::End)) throw SyntaxError("? needs an expression");
    ExprPtr e = p.expression();
    p.expectEnd();
    if (auto r = p.takeRelative(); !r.empty())
      throw SyntaxError("'" + r + "' outside a With block");
    return EvalStatement{e};
  }
  if (subHeader(s)) throw SyntaxError("a Sub runs over several lines, to its End Sub");
  if (isEndSub(s)) throw SyntaxError("End Sub without Sub");
  size_t n = 0;
  while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
  std::string keyword(s.substr(0, n));
  std::string_view rest = s.substr(n);
  static const char* known =
      "(init, test, retest, verdict, get, close, quit, word, ?, sim, macro, show, exercises, help)";
  if (n == 0 || (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front())))) {
    size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    throw SyntaxError("unknown statement '" + std::string(s.substr(0, end)) + "' " + known);
  }
  if (same(keyword, "init")) return parseInit(rest);
  if (same(keyword, "test")) return noMore(rest, "test"), Statement(TestStatement{});
  if (same(keyword, "verdict")) return noMore(rest, "verdict"), Statement(VerdictStatement{});
  if (same(keyword, "close")) return noMore(rest, "close"), Statement(CloseStatement{});
  if (same(keyword, "quit")) return noMore(rest, "quit"), Statement(QuitStatement{});
  if (same(keyword, "help")) return noMore(rest, "help"), Statement(HelpStatement{});
  if (same(keyword, "get")) {
    auto its = items(rest);
    if (its.size() != 1 || !its[0].key.empty() || its[0].quoted)
      throw SyntaxError(
          "get needs one name: ErreurGenerale, CauseErreur, BravoNuance or Complement");
    for (Getter g :
         {Getter::ErreurGenerale, Getter::CauseErreur, Getter::BravoNuance, Getter::Complement})
      if (same(its[0].value, getterName(g))) return GetStatement{g};
    throw SyntaxError("get knows ErreurGenerale, CauseErreur, BravoNuance and Complement, not '" +
                      its[0].value + "'");
  }
  if (same(keyword, "word")) return parseWord(rest, column + n);
  if (same(keyword, "sim")) return parseSim(rest);
  if (same(keyword, "macro")) return parseMacro(rest);
  if (same(keyword, "retest")) return noMore(rest, "retest"), Statement(RetestStatement{});
  if (same(keyword, "exercises")) return noMore(rest, "exercises"), Statement(ExercisesStatement{});
  if (same(keyword, "show")) {
    std::string_view r = trimmed(rest);
    if (r.empty()) return ShowStatement{};
    if (r == "--json") return ShowStatement{true, std::nullopt};
    if (r.substr(0, 6) == "--html" &&
        (r.size() == 6 || std::isspace(static_cast<unsigned char>(r[6])))) {
      // The page's path: the rest of the line, or a quoted string ("" for a quote).
      std::string_view p = trimmed(r.substr(6));
      std::string path;
      if (!p.empty() && p.front() == '"') {
        size_t i = 1;
        for (; i < p.size(); ++i) {
          if (p[i] != '"') {
            path += p[i];
          } else if (i + 1 < p.size() && p[i + 1] == '"') {
            path += '"';
            ++i;
          } else {
            break;
          }
        }
        if (i >= p.size()) throw SyntaxError("show --html: the path's closing quote is missing");
        if (!trimmed(p.substr(i + 1)).empty())
          throw SyntaxError("show --html: unexpected '" + std::string(trimmed(p.substr(i + 1))) +
                            "' after the path");
      } else {
        path = std::string(p);
      }
      if (path.empty()) throw SyntaxError("show --html needs the path of the page to write");
      return ShowStatement{false, path};
    }
    throw SyntaxError("show takes --json or --html PATH, not '" + std::string(r) + "'");
  }
  throw SyntaxError("unknown statement '" + keyword + "' " + known);
}

std::vector<ScriptLine> parseScript(std::string_view text, size_t firstLine) {
  std::vector<ScriptLine> out;
  auto failed = [&](size_t line, const std::string& text, const std::string& error) {
    ScriptLine sl;
    sl.line = line;
    sl.text = text;
    sl.error = error;
    out.push_back(std::move(sl));
  };
  std::vector<std::pair<std::string, size_t>> defined;  // the Subs of this text, and their line
  auto logical = logicalLines(text, firstLine);
  for (size_t i = 0; i < logical.size(); ++i) {
    const LogicalLine& l = logical[i];
    if (l.unfinished) {
      failed(l.line, l.text, kDanglingContinuation);
      continue;
    }
    std::optional<std::string> name;
    try {
      name = subHeader(l.text);
    } catch (const SyntaxError& e) {
      failed(l.line, l.text, e.what());
      continue;
    }
    if (!name) {
      ScriptLine sl;
      sl.line = l.line;
      sl.text = l.text;
      try {
        sl.statement = parseStatement(l.text);
        if (sl.statement) out.push_back(std::move(sl));
      } catch (const SyntaxError& e) {
        sl.error = e.what();
        out.push_back(std::move(sl));
      }
      continue;
    }
    // A Sub: its lines up to End Sub (comments kept out), put together into blocks.
    std::vector<ExprParser::Item> body;
    std::vector<std::pair<size_t, std::string>> errors;
    bool closed = false;
    size_t j = i + 1;
    for (; j < logical.size(); ++j) {
      const LogicalLine& b = logical[j];
      if (b.unfinished) {
        errors.emplace_back(b.line, kDanglingContinuation);
        continue;
      }
      std::string_view t = trimmed(b.text);
      if (t.empty() || t.front() == '#') continue;
      if (isEndSub(t)) {
        closed = true;
        break;
      }
      try {
        if (subHeader(t)) break;  // the next Sub: this one lacks its End Sub
      } catch (const SyntaxError&) {
        break;
      }
      try {
        ExprParser p(tokenize(b.text));
        if (p.atWord("Rem")) continue;
        for (auto& it : p.items(b.line, false)) body.push_back(std::move(it));
      } catch (const SyntaxError& e) {
        errors.emplace_back(b.line, e.what());
      }
    }
    MacroDefinition def;
    def.name = *name;
    def.line = l.line;
    if (!closed) {
      errors.insert(errors.begin(), {l.line, "Sub " + *name + " without End Sub"});
    } else if (errors.empty()) {
      try {
        Block b = ExprParser::assemble(std::move(body), 0);
        checkWith(b, 0);
        def.body = std::make_shared<const Block>(std::move(b));
      } catch (const LineError& e) {
        errors.emplace_back(e.line(), e.what());
      }
    }
    if (!errors.empty()) {
      def.errorLine = errors.front().first;
      def.error = errors.front().second;
    }
    auto twice = std::find_if(defined.begin(), defined.end(),
                              [&](const auto& d) { return same(d.first, *name); });
    if (twice != defined.end()) {
      failed(l.line, l.text,
             "macro " + *name + " is defined twice (first at line " +
                 std::to_string(twice->second) + ")");
    } else {
      defined.emplace_back(*name, l.line);
      ScriptLine sl;
      sl.line = l.line;
      sl.text = l.text;
      sl.statement = std::move(def);
      out.push_back(std::move(sl));
    }
    for (const auto& [line, message] : errors) {
      size_t k = 0;
      while (k < logical.size() && logical[k].line != line) ++k;
      failed(line, k < logical.size() ? logical[k].text : l.text, message);
    }
    i = closed ? j : j - 1;
  }
  return out;
}

bool needsMoreLines(std::string_view text) {
  auto logical = logicalLines(text, 1);
  if (!logical.empty() && logical.back().unfinished) return true;
  bool open = false;
  for (const auto& l : logical) {
    bool header = false;
    try {
      header = subHeader(l.text).has_value();
    } catch (const SyntaxError&) {
      header = !open;  // a Sub line not well formed is reported once whole
    }
    if (header)
      open = true;
    else if (open && isEndSub(l.text))
      open = false;
  }
  return open;
}

}  // namespace cli::script
