#include "cli/script/parser.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string>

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

// ---- expressions (recursive descent, VBA's precedence: unary minus, then * /, then + -, then &)

class ExprParser {
 public:
  explicit ExprParser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  const Token& peek() const { return t_[pos_]; }
  bool at(TokenKind k) const { return peek().kind == k; }
  Token next() { return t_[pos_ == t_.size() - 1 ? pos_ : pos_++]; }
  bool accept(TokenKind k) {
    if (!at(k)) return false;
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

  // An expression nests at most this deep (parentheses, call arguments, signs, operators in a
  // row), so that reading, evaluating and freeing it stay well within the stack.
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

  ExprPtr primary() {
    const Token& t = peek();
    switch (t.kind) {
      case TokenKind::Integer: {
        auto v = static_cast<int32_t>(next().number);
        return node(IntegerLiteral{v});
      }
      case TokenKind::Decimal:
        return node(DecimalLiteral{next().number});
      case TokenKind::String:
        return node(StringLiteral{text::utf16(next().text)});
      case TokenKind::LeftParen: {
        next();
        ExprPtr e = expression();
        expect(TokenKind::RightParen);
        return e;
      }
      case TokenKind::Identifier:
        return pathOrBuiltin();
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
    if (same(first.text, "Chr")) {
      next();
      expect(TokenKind::LeftParen);
      ExprPtr code = expression();
      if (!at(TokenKind::RightParen)) fail("Chr takes one argument: expected ')'");
      next();
      if (at(TokenKind::Dot)) fail("Chr gives a string, not an object");
      return node(Chr{code});
    }
    return node(path(false));
  }

  // Name[(args)]{.Name[(args)]}. At the head of a `word` statement a '(' written after a space
  // opens the call's arguments rather than the last name's, as VBA reads `TypeText ("x")`.
  Path path(bool statementHead) {
    Path p;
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

  // ARG, ARG, ... up to `close` (not consumed). An empty place is an omitted argument; `Name:=`
  // names one.
  std::vector<Argument> arguments(TokenKind close) {
    std::vector<Argument> args;
    if (at(close)) return args;
    bool named = false;
    for (;;) {
      Argument a;
      if (at(TokenKind::Comma) || at(close)) {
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
    if (!at(close)) fail(close == TokenKind::RightParen ? "expected ',' or ')'" : "expected ','");
    return args;
  }

 private:
  std::vector<Token> t_;
  size_t pos_ = 0;
  int depth_ = 0;
};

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
      "windows";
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
  s.target = p.path(true);
  if (p.accept(TokenKind::Equals)) {
    s.value = p.expression();
    p.expectEnd();
    return s;
  }
  if (!p.at(TokenKind::End)) {
    if (s.target.segments.back().hasParens) p.fail("expected '=' or the end of the statement");
    s.args = p.arguments(TokenKind::End);
  }
  p.expectEnd();
  return s;
}

std::string_view trimmedLeft(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return s;
}

void noMore(std::string_view rest, const std::string& keyword) {
  rest = trimmedLeft(rest);
  if (!rest.empty()) throw SyntaxError("unexpected '" + std::string(rest) + "' after " + keyword);
}

}  // namespace

ExprPtr parseExpression(std::string_view text) {
  ExprParser p(tokenize(text));
  if (p.at(TokenKind::End)) throw SyntaxError("expected an expression");
  ExprPtr e = p.expression();
  p.expectEnd();
  return e;
}

std::optional<Statement> parseStatement(std::string_view line) {
  std::string_view s = trimmedLeft(line);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  if (s.empty() || s.front() == '#') return std::nullopt;
  size_t column = line.size() - trimmedLeft(line).size() + 1;
  if (s.front() == '?') {
    ExprParser p(tokenize(s.substr(1), column + 1));
    if (p.at(TokenKind::End)) throw SyntaxError("? needs an expression");
    ExprPtr e = p.expression();
    p.expectEnd();
    return EvalStatement{e};
  }
  size_t n = 0;
  while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
  std::string keyword(s.substr(0, n));
  std::string_view rest = s.substr(n);
  if (n == 0 || (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front())))) {
    size_t end = 0;
    while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
    throw SyntaxError("unknown statement '" + std::string(s.substr(0, end)) +
                      "' (init, test, verdict, get, close, quit, word, ?, sim, help)");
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
  throw SyntaxError("unknown statement '" + keyword +
                    "' (init, test, verdict, get, close, quit, word, ?, sim, help)");
}

std::vector<ScriptLine> parseScript(std::string_view text) {
  std::vector<ScriptLine> out;
  size_t lineNo = 0;
  size_t pos = 0;
  // A byte-order mark at the start of a file is not part of the first statement.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNo;
    ScriptLine sl;
    sl.line = lineNo;
    try {
      sl.statement = parseStatement(line);
      if (sl.statement) out.push_back(std::move(sl));
    } catch (const SyntaxError& e) {
      sl.error = e.what();
      out.push_back(std::move(sl));
    }
    if (end == text.size()) break;
    pos = end + 1;
  }
  return out;
}

}  // namespace cli::script
