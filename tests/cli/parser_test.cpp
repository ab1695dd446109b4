/*
 * Checks the script grammar by turning parsed statements back into short strings and comparing
 * them with the expected text. Helpers check the kind of statement, then the show functions walk
 * its tree recursively: expressions print their paths, paths print their arguments, and blocks
 * print their nested actions. Parentheses around each operation make precedence visible, and a
 * letter before each number tells its literal type. Faulty input is tested two ways: a single line
 * throws a SyntaxError, while a whole script keeps the error beside its line number and goes on to
 * later lines.
 */
#include <gtest/gtest.h>

#include "cli/script/parser.h"

using namespace cli::script;

namespace {

template <class T>
T parsed(std::string_view line) {
  // A SyntaxError is not caught here, so an unexpected one fails the test that called. The checks
  // name the line, and std::get throws on a wrong alternative, so no caller goes on with another
  // kind of statement.
  auto s = parseStatement(line);
  EXPECT_TRUE(s.has_value()) << line;
  EXPECT_TRUE(std::holds_alternative<T>(*s)) << line;
  return std::get<T>(*s);
}

// The one statement of a `word` line.
CallStatement wordCall(std::string_view line) {
  // A word line may hold several statements, so the count is checked first. An empty body returns
  // a default statement after that failure, because body[0] would not exist.
  auto w = parsed<WordStatement>(line);
  EXPECT_EQ(w.body.size(), 1u) << line;
  if (w.body.empty()) return {};
  EXPECT_TRUE(std::holds_alternative<CallStatement>(w.body[0].node)) << line;
  return std::get<CallStatement>(w.body[0].node);
}

// Returns the message of the error, or an empty string when the line parses. The caller searches
// for a non-empty part, so a line that wrongly parses fails too.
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
// Calls show for the values, while show comes back here through paths, hence the declaration ahead
// of both. An omitted argument prints as "_" and a named one as "Name:=value", so "0, , True"
// becomes "i0,_,k0".
std::string showArgs(const std::vector<Argument>& args) {
  std::string s;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ",";
    if (!args[i].name.empty()) s += args[i].name + ":=";
    s += args[i].omitted() ? "_" : show(*args[i].value);
  }
  return s;
}
// A leading dot marks a path relative to a With object. Parentheses are printed even when empty,
// which keeps Foo() apart from Foo.
std::string showPath(const Path& p) {
  std::string s = p.relative ? "." : "";
  for (size_t i = 0; i < p.segments.size(); ++i) {
    if (i) s += ".";
    s += p.segments[i].name;
    if (p.segments[i].hasParens) s += "(" + showArgs(p.segments[i].args) + ")";
  }
  return s;
}
std::string show(const Expr& e) {
  // Picks a rendering by the type of the node. The last branch takes whatever is not named before
  // it and expects left, op and right, so a new node type without these needs a branch of its own.
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, IntegerLiteral>) {
          return "i" + std::to_string(n.value);
        } else if constexpr (std::is_same_v<N, ShortLiteral>) {
          return "s" + std::to_string(n.value);
        } else if constexpr (std::is_same_v<N, SingleLiteral>) {
          char buf[32];
          // %g keeps six significant digits, so a Double such as 2147483648 prints as d2.14748e+09
          // and nearby values can look alike.
          std::snprintf(buf, sizeof buf, "f%g", double(n.value));
          return buf;
        } else if constexpr (std::is_same_v<N, DecimalLiteral>) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "d%g", n.value);
          return buf;
        } else if constexpr (std::is_same_v<N, StringLiteral>) {
          std::string s = "'";
          // Control characters print as "^" and their code, a tab as "^9", so they can be seen in
          // a failed comparison. Others are narrowed to one char, which loses text outside the
          // basic characters; the test with accented letters therefore compares the stored string
          // directly.
          for (char16_t c : n.value)
            s += c < 32 ? '^' + std::to_string(int(c)) : std::string(1, char(c));
          return s + "'";
        } else if constexpr (std::is_same_v<N, Constant>) {
          // The number is the position of the constant in its enum: the tests expect k0 for True,
          // k1 for False, k2 for Nothing and k5 for vbCr. Reordering the enum changes the expected
          // strings.
          return "k" + std::to_string(int(n.kind));
        } else if constexpr (std::is_same_v<N, Function>) {
          // Indexed by the enum value of the function, so this list must follow the order of the
          // enum. A function added there without a name here would read past the end.
          static const char* names[] = {"Chr",  "Len",  "Left", "Right", "Mid",   "CStr",
                                        "CLng", "CSng", "CDbl", "CInt",  "CBool", "RGB"};
          std::string s = std::string(names[int(n.kind)]) + "(";
          for (size_t i = 0; i < n.args.size(); ++i) s += (i ? "," : "") + show(*n.args[i]);
          return s + ")";
        } else if constexpr (std::is_same_v<N, Path>) {
          return showPath(n);
        } else if constexpr (std::is_same_v<N, Negate>) {
          return "(-" + show(*n.operand) + ")";
        } else if constexpr (std::is_same_v<N, Not>) {
          return "(Not " + show(*n.operand) + ")";
        } else {
          // Also indexed by enum value and bound to its order. And and Or carry their own blanks,
          // so they print as "(A And B)" while symbols stay tight, as in "(A=B)".
          static const char* ops[] = {"+", "-", "*",  "/",  "&",     "=",   "<>",
                                      "<", ">", "<=", ">=", " And ", " Or "};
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
  // Where the result is dropped, the check is the one inside the helper: the line must parse as
  // that statement type.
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
  // With no options given, workdir and handle stay unset and files are on. The later cases change
  // each of these.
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
  // The word keep leaves the handle unset, the same state as leaving the option out, while -1
  // above is a real value.
  EXPECT_FALSE(parsed<InitStatement>("init 401 handle=keep").handle);
  EXPECT_EQ(parsed<InitStatement>("init 999").question, 999);  // the component judges the number
}

TEST(ScriptParser, SyntaxErrorsSayWhat) {
  struct Case {
    const char* line;
    const char* expected;  // a part of the message
  };
  // Each expected text is a fragment, so the rest of a message may change freely. Spelling is kept
  // as typed: WDCELL(1) is reported as WDCELL, although the name is matched in any letter case.
  // Without a blank, init401 is one unknown word and not init with a number.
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
  // Parentheses written directly after a name belong to that path segment, so the indexes appear
  // in the target. The statement's own args are for arguments that follow a blank.
  auto s = wordCall("word ActiveDocument.Tables(1).Cell(1, 2).Range.Text = \"x\"");
  EXPECT_TRUE(s.assignment());
  EXPECT_EQ(showPath(s.target), "ActiveDocument.Tables(i1).Cell(i1,i2).Range.Text");
  EXPECT_EQ(show(*s.value), "'x'");

  s = wordCall("word ActiveDocument.Close SaveChanges:=0");
  EXPECT_FALSE(s.assignment());
  EXPECT_EQ(showPath(s.target), "ActiveDocument.Close");
  EXPECT_EQ(showArgs(s.args), "SaveChanges:=i0");

  // The gap between two commas is kept as an omitted argument, so True stays the third one.
  s = wordCall("word Application.Quit 0, , True");
  EXPECT_EQ(showArgs(s.args), "i0,_,k0");

  s = wordCall("word Documents.Add , , , True");
  EXPECT_EQ(showArgs(s.args), "_,_,_,k0");

  // Here the arguments touch the name and are stored in the last segment, which leaves the
  // statement's args empty.
  s = wordCall("word Selection.TypeText(\"a\", , Text:=\"b\")");
  EXPECT_EQ(showPath(s.target), "Selection.TypeText('a',_,Text:='b')");
  EXPECT_TRUE(s.args.empty());

  // VBA's `Call (x)` reading: a '(' after a blank opens the arguments.
  s = wordCall("word Selection.TypeText (\"a\") & \"b\"");
  // The whole of ("a") & "b" is one argument, a joined string. Reading the parentheses as an
  // argument list would leave & "b" without a left side.
  EXPECT_EQ(showPath(s.target), "Selection.TypeText");
  EXPECT_EQ(showArgs(s.args), "('a'&'b')");

  s = wordCall("word Selection.TypeParagraph");
  EXPECT_TRUE(s.args.empty());
  EXPECT_FALSE(s.target.segments.back().hasParens);

  s = wordCall("word Foo() ' a VBA comment");
  EXPECT_EQ(showPath(s.target), "Foo()");
}

// Word's constant names read as their values, in any letter case, wherever a value goes.
TEST(ScriptParser, WordConstantsAreTheirValues) {
  // The name is replaced during parsing, so wdBorderBottom becomes a literal -3, printed as i-3,
  // and not a negation of 3.
  auto s = wordCall("word Selection.Cells.Borders(wdBorderBottom).LineStyle = WDLINESTYLEDOUBLE");
  EXPECT_EQ(showPath(s.target), "Selection.Cells.Borders(i-3).LineStyle");
  EXPECT_EQ(show(*s.value), "i7");

  s = wordCall("word Selection.MoveRight Unit:=wdCell, Count:=1, Extend:=wdextend");
  EXPECT_EQ(showArgs(s.args), "Unit:=i12,Count:=i1,Extend:=i1");

  // The minus sign in the source is a negation around the constant's own -1, hence (-i-1), while
  // the other constant is a plain negative literal.
  EXPECT_EQ(show(*parseExpression("-wdBorderTop + msoTriStateToggle")), "((-i-1)+i-3)");
  // A name Word does not define stays a path, looked up on Application.
  EXPECT_EQ(show(*parseExpression("wdNoSuchName")), "wdNoSuchName");
}

TEST(ScriptParser, StringsWithQuotesAndControlCharacters) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  // A doubled quote inside a string stands for one quote, so four quotes in a row are a string
  // holding a single quote. Character constants and Chr stay nodes in the tree; they are not
  // folded into the string at parse time.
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
  // Compares the UTF-16 value itself, as the rendering narrows each unit to one char.
  auto s = parseExpression("\"é — ü\"");
  EXPECT_EQ(std::get<StringLiteral>(s->node).value, u"é — ü");
}

TEST(ScriptParser, PrecedenceOfVba) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  // Operators of one level group from the left: 8 / 4 / 2 is (8 / 4) / 2, which is 1, where
  // grouping from the right would give 4. The & binds looser than arithmetic, so 1 + 2 & 3 * 4
  // joins 3 and 12. A minus sign binds tighter than a product.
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

  // The extended style may be written in hexadecimal as 0x1 or in Visual Basic's form, where &H80
  // is 128. Titles use the doubled quote of script strings.
  s = parsed<SimStatement>("sim window \"Say \"\"hi\"\"\" exstyle=0x1 owner=main");
  EXPECT_EQ(s.title, u"Say \"hi\"");
  EXPECT_EQ(s.exStyle, 1);
  EXPECT_EQ(s.owner, SimStatement::Owner::Main);
  EXPECT_EQ(parsed<SimStatement>("sim window \"W\" exstyle=&H80").exStyle, 0x80);

  s = parsed<SimStatement>("sim fail after=3 number=462");
  EXPECT_EQ(s.kind, SimStatement::Kind::FailAfter);
  EXPECT_EQ(s.after, 3);
  EXPECT_EQ(*s.errorNumber, 462);

  // Failing by member name may be limited with times=, and an error number that was not given
  // stays unset. The list of syntax errors above covers the opposite: times= beside after= is
  // refused.
  s = parsed<SimStatement>("sim fail member=Range times=2");
  EXPECT_EQ(s.kind, SimStatement::Kind::FailMember);
  EXPECT_EQ(s.member, "Range");
  EXPECT_EQ(*s.times, 2);
  EXPECT_FALSE(s.errorNumber);

  EXPECT_EQ(parsed<SimStatement>("sim toolbar \"Dessin\"").title, u"Dessin");
  EXPECT_EQ(parsed<SimStatement>("sim windows").kind, SimStatement::Kind::Windows);
  EXPECT_EQ(parsed<SimStatement>("sim start").kind, SimStatement::Kind::Start);
}

// ---- the statements of word lines and macros

namespace {

std::string showBlock(const Block& b);
// Prints an assignment as "target=value" and a call as its target with any arguments after a
// blank. Blocks put their bodies in braces, which shows where a nested statement belongs.
std::string showAction(const Action& a) {
  return std::visit(
      [](const auto& n) -> std::string {
        using N = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<N, CallStatement>) {
          if (n.assignment()) return showPath(n.target) + "=" + show(*n.value);
          return showPath(n.target) + (n.args.empty() ? "" : " " + showArgs(n.args));
        } else if constexpr (std::is_same_v<N, WithStatement>) {
          return "With " + show(*n.object) + "{" + showBlock(n.body) + "}";
        } else {
          // The remaining type is the If statement. Its first branch prints as If and later ones
          // as ElseIf. An empty Else prints nothing, so it cannot be told from a missing one in
          // the result.
          std::string s;
          for (size_t i = 0; i < n.branches.size(); ++i)
            s += (i ? "ElseIf " : "If ") + show(*n.branches[i].condition) + "{" +
                 showBlock(n.branches[i].body) + "}";
          if (!n.otherwise.empty()) s += "Else{" + showBlock(n.otherwise) + "}";
          return s;
        }
      },
      a.node);
}
std::string showBlock(const Block& b) {
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) s += (i ? ";" : "") + showAction(b[i]);
  return s;
}
// Lists the starting lines of the statements directly in this block. Nested bodies are not
// entered, so tests call it again on the inner block they care about.
std::string showLines(const Block& b) {
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) s += (i ? "," : "") + std::to_string(b[i].line);
  return s;
}

// The one macro a script defines.
MacroDefinition macroOf(std::string_view script) {
  // Stops at the first macro found. Entries before it must be free of errors, but those after it,
  // such as the closing macro line in the recorder example, are not looked at.
  for (const auto& l : parseScript(script)) {
    EXPECT_TRUE(l.ok()) << "line " << l.line << ": " << l.error;
    if (l.ok())
      if (const auto* m = std::get_if<MacroDefinition>(&*l.statement)) return *m;
  }
  // Records a failure without leaving the test, then returns a definition with no content so that
  // the function still has a value.
  ADD_FAILURE() << "no macro in: " << script;
  return {};
}

// The errors of a script, as "line: message".
std::vector<std::string> errorsOf(std::string_view script) {
  // Collects every error in the order the parser lists its lines, so a test can expect several
  // from one script.
  std::vector<std::string> out;
  for (const auto& l : parseScript(script))
    if (!l.ok()) out.push_back(std::to_string(l.line) + ": " + l.error);
  return out;
}

}  // namespace

TEST(ScriptParser, OperatorsOfConditions) {
  struct Case {
    const char* expr;
    const char* tree;
  };
  // The & has two uses: attached to a number it marks a Long, between operands it joins text. In
  // 1& & 2 the first is the mark and the second the operator, while in 1&"x" it must be the
  // operator, or nothing would connect the two values. Functions such as Left are recognized only
  // with arguments and without a dot before them.
  const Case cases[] = {
      // Comparisons bind looser than & and arithmetic, Not looser than them, then And, then Or.
      {"1 + 2 = 3", "((i1+i2)=i3)"},
      {"1 & 2 = \"12\"", "((i1&i2)='12')"},
      {"A <> 1 And B >= 2", "((A<>i1) And (B>=i2))"},
      {"A Or B And C", "(A Or (B And C))"},
      {"Not A = B", "(Not (A=B))"},
      {"Not Not A", "(Not (Not A))"},
      {"A < B Or A > B", "((A<B) Or (A>B))"},
      {"A <= -1", "(A<=(-i1))"},
      {"1 = 1 = True", "((i1=i1)=k0)"},  // left to right, as VBA
      // Type characters: % Integer, & Long, ! Single, # Double.
      {"36#", "d36"},
      {"0!", "f0"},
      {"1&", "i1"},
      {"2%", "s2"},
      {"1.5#", "d1.5"},
      {"1& & 2", "(i1&i2)"},
      {"1&\"x\"", "(i1&'x')"},
      // Visual Basic's functions, before Word's members of the same name.
      {"RGB(255, 0, 128)", "RGB(i255,i0,i128)"},
      {"Left(\"abc\", 2) & Mid(\"abc\", 2) & Mid(\"abc\", 1, 1)",
       "((Left('abc',i2)&Mid('abc',i2))&Mid('abc',i1,i1))"},
      {"Len(Selection.Text) > 0", "(Len(Selection.Text)>i0)"},
      {"CLng(CSng(1.5)) + CDbl(CStr(2))", "(CLng(CSng(d1.5))+CDbl(CStr(i2)))"},
      {"Selection.Left", "Selection.Left"},  // a member after a dot is Word's
      {"Left", "Left"},                      // without arguments: Application.Left
      {"CentimetersToPoints(4)", "CentimetersToPoints(i4)"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(*parseExpression(c.expr)), c.tree) << c.expr;
}

TEST(ScriptParser, WordLinesHoldStatementsWithAndIf) {
  struct Case {
    const char* line;
    const char* block;
  };
  // An Else belongs to the nearest If, so in If A Then If B Then C Else D the D runs when A holds
  // and B does not. After a single-line Then, statements joined by colons stay in that branch: B:
  // C gives {B;C}. A colon inside a string separates nothing.
  const Case cases[] = {
      {"word A = 1: B = 2", "A=i1;B=i2"},
      {"word Selection.TypeText Text:=\"a:b\": Selection.TypeParagraph",
       "Selection.TypeText Text:='a:b';Selection.TypeParagraph"},
      {"word With Selection.Font: .Bold = True: .Size = 12: End With",
       "With Selection.Font{.Bold=k0;.Size=i12}"},
      {"word With ActiveDocument.Tables(1): With .Rows(1): .Height = .Height * 2: End With: "
       "End With",
       "With ActiveDocument.Tables(i1){With .Rows(i1){.Height=(.Height*i2)}}"},
      {"word With Selection: .MoveRight Unit:=12, Count:=2, Extend:=1: End With",
       "With Selection{.MoveRight Unit:=i12,Count:=i2,Extend:=i1}"},
      {"word If A = 1 Then B = 2", "If (A=i1){B=i2}"},
      {"word If A Then B: C Else D: E", "If A{B;C}Else{D;E}"},
      {"word If A Then If B Then C Else D", "If A{If B{C}Else{D}}"},
      {"word If Not A Then With X: .Y = 1: End With", "If (Not A){With X{.Y=i1}}"},
      {"word ActiveWindow.View.Type = 3 ' print layout", "ActiveWindow.View.Type=i3"},
      // `.End` after a dot is a member, not the keyword.
      {"word With Selection: .End = .Start: End With", "With Selection{.End=.Start}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(showBlock(parsed<WordStatement>(c.line).body), c.block) << c.line;
}

TEST(ScriptParser, MacroBodies) {
  // The recorder's form: comment lines, continuations with named arguments across them, With
  // and If blocks, ElseIf and Else.
  auto m = macroOf(
      "Sub Macro1()\n"                                             // 1
      "'\n"                                                        // 2
      "' Macro1 Macro\n"                                           // 3
      "'\n"                                                        // 4
      "    ActiveDocument.Tables.Add Range:=Selection.Range, _\n"  // 5
      "        NumRows:=2, NumColumns:= _\n"                       // 6
      "        4\n"                                                // 7
      "    With Selection.Tables(1)\n"                             // 8
      "        If .Style <> \"Grille\" Then\n"                     // 9
      "            .Style = \"Grille\"\n"                          // 10
      "        ElseIf .Rows.Count > 2 Then\n"                      // 11
      "            .Rows(1).Delete\n"                              // 12
      "        Else\n"                                             // 13
      "            .Select: Selection.Delete\n"                    // 14
      "        End If\n"                                           // 15
      "    End With\n"                                             // 16
      "# a comment of the script\n"                                // 17
      "    Rem a comment of VBA\n"                                 // 18
      "End Sub\n"                                                  // 19
      "macro Macro1\n");
  EXPECT_EQ(m.name, "Macro1");
  EXPECT_EQ(m.line, 1u);
  // Stops the test here if there is no body, because it is dereferenced in the following checks.
  ASSERT_TRUE(m.body);
  EXPECT_EQ(showBlock(*m.body),
            "ActiveDocument.Tables.Add Range:=Selection.Range,NumRows:=i2,NumColumns:=i4;"
            "With Selection.Tables(i1){If (.Style<>'Grille'){.Style='Grille'}"
            "ElseIf (.Rows.Count>i2){.Rows(i1).Delete}Else{.Select;Selection.Delete}}");
  // Each statement knows the line it starts on (the first of a continued line).
  EXPECT_EQ(showLines(*m.body), "5,8");
  const auto& with = std::get<WithStatement>((*m.body)[1].node);
  EXPECT_EQ(showLines(with.body), "9");
  const auto& branches = std::get<IfStatement>(with.body[0].node);
  EXPECT_EQ(showLines(branches.branches[1].body), "12");
  EXPECT_EQ(showLines(branches.otherwise), "14,14");

  auto lines = parseScript("sub  Two ( )\nEND SUB\nmacro two\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(std::get<MacroDefinition>(*lines[0].statement).name, "Two");
  EXPECT_EQ(std::get<MacroStatement>(*lines[1].statement).name, "two");
  EXPECT_EQ(lines[1].line, 3u);
  EXPECT_TRUE(macroOf("Public Sub Empty_1()\nEnd Sub\n").body->empty());
}

TEST(ScriptParser, MacroAndBlockErrorsNameTheirLine) {
  struct Case {
    const char* script;
    std::vector<std::string> errors;
  };
  // Columns count from 1, and the end of a line is one past its last character: "X = " has four,
  // so the missing value is reported at column 5. An End If is matched with the innermost open
  // block, so one that comes while a With is open counts as stray even though an If surrounds it.
  // A header that is refused opens no Sub, which is why Sub A(x) also causes an error for its End
  // Sub.
  const Case cases[] = {
      {"Sub A()\nSelection.TypeParagraph\n", {"1: Sub A without End Sub"}},
      // The next Sub ends one without End Sub; the next one is read as itself.
      {"Sub A()\nX = 1\nSub B()\nEnd Sub\n", {"1: Sub A without End Sub"}},
      {"Sub A()\nEnd With\nEnd Sub\n", {"2: End With without With"}},
      {"Sub A()\nWith Selection\nEnd Sub\n", {"2: With without End With"}},
      {"Sub A()\nIf A Then\nX = 1\nEnd Sub\n", {"2: block If without End If"}},
      {"Sub A()\nEnd If\nEnd Sub\n", {"2: End If without a block If"}},
      {"Sub A()\nElse\nEnd Sub\n", {"2: Else without a block If"}},
      {"Sub A()\nWith X\nElseIf B Then\nEnd With\nEnd Sub\n", {"3: ElseIf without a block If"}},
      {"Sub A()\nIf A Then\nElse\nElse\nEnd If\nEnd Sub\n", {"4: a second Else in one If"}},
      {"Sub A()\nIf A Then\nWith X\nEnd If\nEnd With\nEnd Sub\n", {"4: End If without a block If"}},
      {"Sub A()\n.Bold = True\nEnd Sub\n", {"2: '.Bold' outside a With block"}},
      {"Sub A()\nWith .Font\nEnd With\nEnd Sub\n", {"2: '.Font' outside a With block"}},
      {"Sub A()\nIf .Bold Then X = 1\nEnd Sub\n", {"2: '.Bold' outside a With block"}},
      {"Sub A()\nX = \nY = (1\nEnd Sub\n",
       {"2: expected a value, found the end of the line at column 5",
        "3: expected ')', found the end of the line at column 7"}},
      {"Sub A()\nIf X Then Y Else Z Else W\nEnd Sub\n",
       {"2: expected the end of the single-line If, found 'Else' at column 20"}},
      {"Sub A()\nIf X\nEnd Sub\n",
       {"2: expected Then after the condition of If, found the end "
        "of the line at column 5"}},
      {"Sub A()\nEnd\nEnd Sub\n",
       {"2: expected With, If or Sub after End, found the end of the line at column 4"}},
      {"Sub A()\nX = 1: End Sub\n",
       {"1: Sub A without End Sub",
        "2: End Sub must stand on a line of its own, at the end of a Sub, found 'Sub' at column "
        "12"}},
      {"Sub A(x)\nEnd Sub\n",
       {"1: a macro takes no arguments: Sub A(), found 'x' at column 7", "2: End Sub without Sub"}},
      {"Sub\n", {"1: Sub needs a name: Sub NAME(), found the end of the line at column 4"}},
      {"Sub A()\nEnd Sub\nsub a()\nEnd Sub\n", {"3: macro a is defined twice (first at line 1)"}},
      {"End Sub\n", {"1: End Sub without Sub"}},
      {"word X = 1 _", {"1: a line continuation ' _' with no line after it"}},
      {"Sub A()\nX = 1 _",
       {"1: Sub A without End Sub", "2: a line continuation ' _' with no line after it"}},
      {"word End With", {"1: End With without With"}},
      {"word With X: .Y = 1", {"1: With without End With"}},
      {"word If A Then\n", {"1: block If without End If"}},
      {"word .Bold = True", {"1: '.Bold' outside a With block"}},
      {"? .Bold", {"1: '.Bold' outside a With block"}},
      {"word Sub A()",
       {"1: a Sub starts a line of its own, outside any other Sub, found 'Sub' "
        "at column 6"}},
      {"word Then = 1", {"1: 'Then' cannot start a statement, found 'Then' at column 6"}},
      {"macro", {"1: macro needs the name of a Sub: macro NAME"}},
      {"macro A B", {"1: macro needs the name of a Sub: macro NAME"}},
      {"? 40000%", {"1: '40000%' is too large for an Integer"}},
      {"? 1.5&", {"1: malformed number '1.5&'"}},
      {"? Mid(\"a\")",
       {"1: Mid takes two or three arguments: expected ')', found ')' at column 10"}},
      {"? Len()", {"1: Len takes one argument: expected ')', found ')' at column 7"}},
      {"? RGB(1, , 2)", {"1: RGB cannot leave an argument out, found ',' at column 10"}},
      {"? Left(String:=\"a\", Length:=1)",
       {"1: Left takes its arguments by position, found 'String' at column 8"}},
  };
  // The full lists are compared, so an additional follow-up error fails a case just as a missing
  // one does.
  for (const auto& c : cases) EXPECT_EQ(errorsOf(c.script), c.errors) << c.script;
}

TEST(ScriptParser, ContinuedLinesCountFromTheirFirstLine) {
  auto lines =
      parseScript("word Selection.MoveRight Unit:=12, _\n   Count:=1, _\n Extend:=1\n? 1\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].line, 1u);
  EXPECT_EQ(lines[0].text, "word Selection.MoveRight Unit:=12, Count:=1, Extend:=1");
  EXPECT_EQ(showBlock(std::get<WordStatement>(*lines[0].statement).body),
            "Selection.MoveRight Unit:=i12,Count:=i1,Extend:=i1");
  EXPECT_EQ(lines[1].line, 4u);
  // `_` that ends a name, and a `#` comment ending in " _", continue nothing.
  EXPECT_EQ(parseScript("word A = B_\n? 2\n").size(), 2u);
  EXPECT_EQ(parseScript("# note _\n? 2\n").size(), 1u);
  // The REPL reads on while a line or a Sub is unfinished.
  EXPECT_TRUE(needsMoreLines("word A = _"));
  // No line here is continued, but the Sub is still open; adding End Sub, as in the next check,
  // completes the input.
  EXPECT_TRUE(needsMoreLines("Sub A()\nX = 1\n"));
  EXPECT_FALSE(needsMoreLines("Sub A()\nX = 1\nEnd Sub\n"));
  EXPECT_FALSE(needsMoreLines("word A = 1"));
}
