#include <gtest/gtest.h>

#include "cli/script/parser.h"

using namespace cli::script;

namespace {

template <class T>
T parsed(std::string_view line) {
  auto s = parseStatement(line);
  EXPECT_TRUE(s.has_value()) << line;
  EXPECT_TRUE(std::holds_alternative<T>(*s)) << line;
  return std::get<T>(*s);
}

std::string syntaxError(std::string_view line) {
  try {
    parseStatement(line);
  } catch (const SyntaxError& e) {
    return e.what();
  }
  return "";
}

// A compact rendering of an expression tree, to compare precedence and literals.
std::string show(const Expr& e);
std::string showArgs(const std::vector<Argument>& args) {
  std::string s;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ",";
    if (!args[i].name.empty()) s += args[i].name + ":=";
    s += args[i].omitted() ? "_" : show(*args[i].value);
  }
  return s;
}
std::string showPath(const Path& p) {
  std::string s;
  for (size_t i = 0; i < p.segments.size(); ++i) {
    if (i) s += ".";
    s += p.segments[i].name;
    if (p.segments[i].hasParens) s += "(" + showArgs(p.segments[i].args) + ")";
  }
  return s;
}
std::string show(const Expr& e) {
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, IntegerLiteral>) {
          return "i" + std::to_string(n.value);
        } else if constexpr (std::is_same_v<N, DecimalLiteral>) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "d%g", n.value);
          return buf;
        } else if constexpr (std::is_same_v<N, StringLiteral>) {
          std::string s = "'";
          for (char16_t c : n.value)
            s += c < 32 ? '^' + std::to_string(int(c)) : std::string(1, char(c));
          return s + "'";
        } else if constexpr (std::is_same_v<N, Constant>) {
          return "k" + std::to_string(int(n.kind));
        } else if constexpr (std::is_same_v<N, Chr>) {
          return "Chr(" + show(*n.code) + ")";
        } else if constexpr (std::is_same_v<N, Path>) {
          return showPath(n);
        } else if constexpr (std::is_same_v<N, Negate>) {
          return "(-" + show(*n.operand) + ")";
        } else {
          const char* ops = "+-*/&";
          return "(" + show(*n.left) + ops[int(n.op)] + show(*n.right) + ")";
        }
      },
      e.node);
}

}  // namespace

TEST(ScriptParser, BlankLinesAndCommentsAreNoStatements) {
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "#init 401"})
    EXPECT_FALSE(parseStatement(line).has_value()) << line;
  auto lines = parseScript("# head\n\ninit 401\r\n  \ntest\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].line, 3u);
  EXPECT_EQ(lines[1].line, 5u);
}

TEST(ScriptParser, KeywordsInAnyLetterCase) {
  EXPECT_EQ(parsed<InitStatement>("INIT 401").question, 401);
  parsed<TestStatement>("Test");
  parsed<VerdictStatement>("VERDICT");
  parsed<CloseStatement>("cLoSe");
  parsed<QuitStatement>("Quit");
  EXPECT_EQ(parsed<GetStatement>("GET causeerreur").name, Getter::CauseErreur);
  EXPECT_EQ(parsed<GetStatement>("get COMPLEMENT").name, Getter::Complement);
  parsed<WordStatement>("WORD Selection.TypeParagraph");
  parsed<EvalStatement>("?1");
  EXPECT_EQ(parsed<SimStatement>("SIM KILL").kind, SimStatement::Kind::Kill);
}

TEST(ScriptParser, InitOptions) {
  auto s = parsed<InitStatement>("init 405");
  EXPECT_FALSE(s.workdir);
  EXPECT_EQ(s.app, InitStatement::App::Keep);
  EXPECT_FALSE(s.handle);
  EXPECT_TRUE(s.files);

  s = parsed<InitStatement>("init 420 workdir=/tmp/w/ app=none handle=-1 files=no");
  EXPECT_EQ(s.question, 420);
  EXPECT_EQ(*s.workdir, "/tmp/w/");
  EXPECT_EQ(s.app, InitStatement::App::None);
  EXPECT_EQ(*s.handle, -1);
  EXPECT_FALSE(s.files);

  s = parsed<InitStatement>("init 401 WORKDIR=\"C:\\Mes documents\\\" HANDLE=12345 App=Keep");
  EXPECT_EQ(*s.workdir, "C:\\Mes documents\\");  // as written, blanks kept
  EXPECT_EQ(*s.handle, 12345);
  EXPECT_FALSE(parsed<InitStatement>("init 401 handle=keep").handle);
  EXPECT_EQ(parsed<InitStatement>("init 999").question, 999);  // the component judges the number
}

TEST(ScriptParser, SyntaxErrorsSayWhat) {
  struct Case {
    const char* line;
    const char* expected;  // a part of the message
  };
  const Case cases[] = {
      {"init", "question number"},
      {"init abc", "question number"},
      {"init 401 app=maybe", "app= is keep or none"},
      {"init 401 handle=x", "handle="},
      {"init 401 files=perhaps", "files= is yes or no"},
      {"init 401 color=red", "unknown option 'color'"},
      {"init 401 files=no files=yes", "given twice"},
      {"init 401 workdir=\"unclosed", "closing quote"},
      {"init 99999999999", "question number"},
      {"test now", "unexpected 'now' after test"},
      {"get", "get needs one name"},
      {"get Score", "not 'Score'"},
      {"launch", "unknown statement 'launch'"},
      {"init401", "unknown statement 'init401'"},
      {"word", "word needs a statement"},
      {"word ActiveDocument.", "expected a name"},
      {"word Documents(1", "expected ',' or ')'"},
      {"word X = ", "expected a value"},
      {"word X = \"abc", "closing quote"},
      {"word X = 1 2", "expected the end of the statement"},
      {"word X = 1 $", "unexpected character '$'"},
      {"word Foo(1) 2", "expected '='"},
      {"word Foo a:=1, 2", "positional argument cannot follow a named one"},
      {"word X = True.Value", "True is a value"},
      {"word X = wdCell.Value", "wdCell is a value"},
      {"word X = WDCELL(1)", "WDCELL is a value"},
      {"word X = Chr(1, 2)", "Chr takes one argument"},
      {"word X = 12abc", "malformed number"},
      {"?", "? needs an expression"},
      {"? (1 + 2", "expected ')'"},
      {"? 1 +", "expected a value"},
      {"sim", "sim needs what to do"},
      {"sim explode", "unknown sim action 'explode'"},
      {"sim dialog", "needs a title"},
      {"sim dialog \"T\" owner=toolbar", "main or dialog"},
      {"sim window \"T\"", "needs exstyle=N"},
      {"sim window \"T\" exstyle=abc", "32-bit integer"},
      {"sim fail", "either after=N"},
      {"sim fail after=1 member=Range", "either after=N"},
      {"sim fail after=-1", "cannot be negative"},
      {"sim fail after=1 times=2", "times= goes with member="},
      {"sim kill now", "unexpected 'now'"},
      // A character outside strings is quoted whole, not its first byte alone.
      {"? \xC3\xA9", "unexpected character '\xC3\xA9' at column 3"},
      {"word X = 1 \xE2\x82\xAC", "unexpected character '\xE2\x82\xAC'"},
      {"? \xFF", "unexpected character '\xFF'"},
      {"? \xC3", "unexpected character '\xC3'"},
  };
  for (const auto& c : cases) {
    std::string message = syntaxError(c.line);
    EXPECT_NE(message.find(c.expected), std::string::npos)
        << c.line << " gave: " << (message.empty() ? "(no error)" : message);
  }
}

TEST(ScriptParser, ScriptKeepsBadLinesWithTheirNumbers) {
  auto lines = parseScript("init 401\nbogus line\n\n? 1 +\ntest");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].ok());
  EXPECT_FALSE(lines[1].ok());
  EXPECT_EQ(lines[1].line, 2u);
  EXPECT_FALSE(lines[2].ok());
  EXPECT_EQ(lines[2].line, 4u);
  EXPECT_NE(lines[2].error.find("column"), std::string::npos) << lines[2].error;
  EXPECT_TRUE(lines[3].ok());
  EXPECT_EQ(lines[3].line, 5u);
}

TEST(ScriptParser, WordAssignmentAndCalls) {
  auto s = parsed<WordStatement>("word ActiveDocument.Tables(1).Cell(1, 2).Range.Text = \"x\"");
  EXPECT_TRUE(s.assignment());
  EXPECT_EQ(showPath(s.target), "ActiveDocument.Tables(i1).Cell(i1,i2).Range.Text");
  EXPECT_EQ(show(*s.value), "'x'");

  s = parsed<WordStatement>("word ActiveDocument.Close SaveChanges:=0");
  EXPECT_FALSE(s.assignment());
  EXPECT_EQ(showPath(s.target), "ActiveDocument.Close");
  EXPECT_EQ(showArgs(s.args), "SaveChanges:=i0");

  s = parsed<WordStatement>("word Application.Quit 0, , True");
  EXPECT_EQ(showArgs(s.args), "i0,_,k0");

  s = parsed<WordStatement>("word Documents.Add , , , True");
  EXPECT_EQ(showArgs(s.args), "_,_,_,k0");

  s = parsed<WordStatement>("word Selection.TypeText(\"a\", , Text:=\"b\")");
  EXPECT_EQ(showPath(s.target), "Selection.TypeText('a',_,Text:='b')");
  EXPECT_TRUE(s.args.empty());

  // VBA's `Call (x)` reading: a '(' after a blank opens the arguments.
  s = parsed<WordStatement>("word Selection.TypeText (\"a\") & \"b\"");
  EXPECT_EQ(showPath(s.target), "Selection.TypeText");
  EXPECT_EQ(showArgs(s.args), "('a'&'b')");

  s = parsed<WordStatement>("word Selection.TypeParagraph");
  EXPECT_TRUE(s.args.empty());
  EXPECT_FALSE(s.target.segments.back().hasParens);

  s = parsed<WordStatement>("word Foo() ' a VBA comment");
  EXPECT_EQ(showPath(s.target), "Foo()");
}

// Word's constant names read as their values, in any letter case, wherever a value goes.
TEST(ScriptParser, WordConstantsAreTheirValues) {
  auto s = parsed<WordStatement>(
      "word Selection.Cells.Borders(wdBorderBottom).LineStyle = WDLINESTYLEDOUBLE");
  EXPECT_EQ(showPath(s.target), "Selection.Cells.Borders(i-3).LineStyle");
  EXPECT_EQ(show(*s.value), "i7");

  s = parsed<WordStatement>("word Selection.MoveRight Unit:=wdCell, Count:=1, Extend:=wdextend");
  EXPECT_EQ(showArgs(s.args), "Unit:=i12,Count:=i1,Extend:=i1");

  EXPECT_EQ(show(*parseExpression("-wdBorderTop + msoTriStateToggle")), "((-i-1)+i-3)");
  // A name Word does not define stays a path, looked up on Application.
  EXPECT_EQ(show(*parseExpression("wdNoSuchName")), "wdNoSuchName");
}

TEST(ScriptParser, StringsWithQuotesAndControlCharacters) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  const Case cases[] = {
      {"\"say \"\"hi\"\"\"", "'say \"hi\"'"},
      {"\"\"", "''"},
      {"\"\"\"\"", "'\"'"},
      {"\"a'b\"", "'a'b'"},  // a quote inside a string is no comment
      {"\"a\" & vbCr & \"b\"", "(('a'&k5)&'b')"},
      {"\"x\" & Chr(13) & Chr(7)", "(('x'&Chr(i13))&Chr(i7))"},
      {"\"tab\there\"", "'tab^9here'"},
      {"vbLf & vbTab & vbCrLf", "((k6&k7)&k8)"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(*parseExpression(c.expr)), c.tree) << c.expr;
  auto s = parseExpression("\"é — ü\"");
  EXPECT_EQ(std::get<StringLiteral>(s->node).value, u"é — ü");
}

TEST(ScriptParser, PrecedenceOfVba) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  const Case cases[] = {
      {"1 + 2 * 3", "(i1+(i2*i3))"},
      {"(1 + 2) * 3", "((i1+i2)*i3)"},
      {"1 - 2 - 3", "((i1-i2)-i3)"},
      {"8 / 4 / 2", "((i8/i4)/i2)"},
      {"-2 * 3", "((-i2)*i3)"},
      {"2 * -3", "(i2*(-i3))"},
      {"--1", "(-(-i1))"},
      {"1 + 2 & 3 * 4", "((i1+i2)&(i3*i4))"},
      {"\"a\" & 1 + 2", "('a'&(i1+i2))"},
      {"1.5 + .25", "(d1.5+d0.25)"},
      {"1E3", "d1000"},
      {"2147483647", "i2147483647"},
      {"2147483648", "d2.14748e+09"},  // too large for a Long: a Double, as in VBA
      {"ActiveDocument.Tables.Count + 1", "(ActiveDocument.Tables.Count+i1)"},
      {"Tables(1).Rows(2).Height * 2", "(Tables(i1).Rows(i2).Height*i2)"},
      {"True", "k0"},
      {"false", "k1"},
      {"NOTHING", "k2"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(*parseExpression(c.expr)), c.tree) << c.expr;
}

TEST(ScriptParser, SimStatements) {
  auto s = parsed<SimStatement>("sim dialog \"Police\" owner=dialog");
  EXPECT_EQ(s.kind, SimStatement::Kind::Dialog);
  EXPECT_EQ(s.title, u"Police");
  EXPECT_EQ(s.owner, SimStatement::Owner::Dialog);

  s = parsed<SimStatement>("sim window \"Say \"\"hi\"\"\" exstyle=0x1 owner=main");
  EXPECT_EQ(s.title, u"Say \"hi\"");
  EXPECT_EQ(s.exStyle, 1);
  EXPECT_EQ(s.owner, SimStatement::Owner::Main);
  EXPECT_EQ(parsed<SimStatement>("sim window \"W\" exstyle=&H80").exStyle, 0x80);

  s = parsed<SimStatement>("sim fail after=3 number=462");
  EXPECT_EQ(s.kind, SimStatement::Kind::FailAfter);
  EXPECT_EQ(s.after, 3);
  EXPECT_EQ(*s.errorNumber, 462);

  s = parsed<SimStatement>("sim fail member=Range times=2");
  EXPECT_EQ(s.kind, SimStatement::Kind::FailMember);
  EXPECT_EQ(s.member, "Range");
  EXPECT_EQ(*s.times, 2);
  EXPECT_FALSE(s.errorNumber);

  EXPECT_EQ(parsed<SimStatement>("sim toolbar \"Dessin\"").title, u"Dessin");
  EXPECT_EQ(parsed<SimStatement>("sim windows").kind, SimStatement::Kind::Windows);
  EXPECT_EQ(parsed<SimStatement>("sim start").kind, SimStatement::Kind::Start);
}
