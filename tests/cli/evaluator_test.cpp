#include <gtest/gtest.h>

#include <functional>

#include "cli/script/evaluator.h"
#include "cli/script/parser.h"
#include "platform/unicode/unicode.h"
#include "support/error_of.h"

using k7test::errorOf;

using namespace cli::script;
using ole::Variant;

namespace {

// A tiny stand-in for Word's Application: a document with a text, a list of numbered items, and
// a method that records how it was called.
class Doc : public ole::Dispatchable<Doc> {
 public:
  std::u16string text = u"start";
  std::u16string className() const override { return u"Document"; }
  static const ole::MemberTable<Doc>& members() {
    static const ole::MemberTable<Doc> t{
        {"Name", 0, ole::MemberKind::Get,
         [](Doc&, ole::Args&) { return Variant(u"Inscriptions.doc"); }},
        {"Text", 1, ole::MemberKind::Get, [](Doc& d, ole::Args&) { return Variant(d.text); }},
        {"Text", 1, ole::MemberKind::Put,
         [](Doc& d, ole::Args& a) {
           d.text = a.value().toString();
           return Variant();
         }},
    };
    return t;
  }
};

class App : public ole::Dispatchable<App> {
 public:
  ole::ComPtr<Doc> doc = ole::make<Doc>();
  std::vector<int32_t> items{10, 20, 30};
  std::string lastCall;
  std::u16string className() const override { return u"Application"; }
  static const ole::MemberTable<App>& members() {
    static const ole::MemberTable<App> t{
        {"ActiveDocument", 1, ole::MemberKind::Get,
         [](App& a, ole::Args&) { return Variant(a.doc->ref()); }},
        {"Item",
         2,
         ole::MemberKind::Get,
         [](App& a, ole::Args& x) { return Variant(a.items.at(x[0].toLong() - 1)); },
         {"Index"},
         1},
        {"Item",
         2,
         ole::MemberKind::Put,
         [](App& a, ole::Args& x) {
           a.items.at(x[0].toLong() - 1) = x.value().toLong();
           return Variant();
         },
         {"Index"},
         1},
        {"Quit",
         3,
         ole::MemberKind::Method,
         [](App& a, ole::Args& x) {
           a.lastCall = "Quit(";
           for (size_t i = 0; i < 3; ++i)
             a.lastCall += (i ? "," : "") + (x.has(i) ? std::to_string(x[i].toLong()) : "_");
           a.lastCall += ")";
           return Variant();
         },
         {"SaveChanges", "OriginalFormat", "RouteDocument"},
         0},
        {"Fail", 4, ole::MemberKind::Method,
         [](App&, ole::Args&) -> Variant { throw ole::Error(5941, u"Microsoft Word"); }},
        {"Half", 5, ole::MemberKind::Get, [](App&, ole::Args&) { return Variant(0.5f); }},
        {"Nobody", 6, ole::MemberKind::Get, [](App&, ole::Args&) { return Variant::nothing(); }},
    };
    return t;
  }
};

struct EvaluatorTest : ::testing::Test {
  ole::ComPtr<App> app = ole::make<App>();
  int asked = 0;
  Evaluator ev{[this] {
    ++asked;
    return ole::Late(app->ref());
  }};

  Variant eval(std::string_view expr) { return ev.evaluate(*parseExpression(expr)); }
  void word(std::string_view line) {
    ev.execute(std::get<WordStatement>(*parseStatement("word " + std::string(line))));
  }
  // Defines the macros of a script, those that did not compile included.
  void define(std::string_view script) {
    for (const auto& l : parseScript(script))
      if (l.ok())
        if (const auto* m = std::get_if<MacroDefinition>(&*l.statement)) ev.define(*m);
  }
};

}  // namespace

TEST_F(EvaluatorTest, LiteralsAndConstantsNeedNoWord) {
  EXPECT_EQ(eval("1 + 2 * 3").toLong(), 7);
  EXPECT_EQ(eval("\"a\"\"b\" & vbCr & Chr(7)").toString(), u"a\"b\r\x07");
  EXPECT_EQ(eval("vbCrLf & vbTab & vbLf").toString(), u"\r\n\t\n");
  EXPECT_EQ(eval("True").toBool(), true);
  EXPECT_TRUE(eval("Nothing").isNothing());
  EXPECT_EQ(eval("Chr(128)").toString(), u"€");  // the ANSI code page
  EXPECT_EQ(eval("wdToggle").toLong(), 9999998);
  EXPECT_EQ(eval("wdCell").type(), ole::VarType::I4);
  EXPECT_EQ(asked, 0);
}

TEST_F(EvaluatorTest, ArithmeticFollowsVba) {
  EXPECT_EQ(eval("7 / 2").type(), ole::VarType::R8);
  EXPECT_DOUBLE_EQ(eval("7 / 2").toDouble(), 3.5);
  EXPECT_EQ(eval("6 / 3").type(), ole::VarType::R8);  // `/` always divides in Double
  EXPECT_EQ(eval("2 * 3").type(), ole::VarType::I4);
  EXPECT_EQ(eval("1.5 + 1").type(), ole::VarType::R8);
  EXPECT_EQ(eval("\"2\" + 3").toDouble(), 5);          // a numeric string takes part as a Double
  EXPECT_EQ(eval("\"2\" + \"3\"").toString(), u"23");  // two strings concatenate
  EXPECT_EQ(eval("1 & 2").toString(), u"12");
  EXPECT_EQ(eval("True + 1").toLong(), 0);  // True is -1
  EXPECT_EQ(eval("-(-2147483647)").toLong(), 2147483647);
  EXPECT_EQ(eval("Null & \"x\"").toString(), u"x");
  EXPECT_TRUE(eval("Null + 1").isNull());
  EXPECT_EQ(eval("1.5 & \"\"").toString(), u"1.5");
  struct Case {
    const char* expr;
    int32_t error;
  };
  // The language's own errors, each with the tool's source: those its operators raise, and
  // those of the Variant conversions under them.
  const Case cases[] = {
      {"2147483647 + 1", 6}, {"-2147483647 - 2", 6}, {"65536 * 65536", 6}, {"1 / 0", 11},
      {"0 / 0", 6},          {"\"abc\" + 1", 13},    {"\"abc\" * 2", 13},  {"Chr(256)", 5},
      {"Chr(-1)", 5},        {"Nothing + 1", 91},    {"1E400", 6},         {"-1E400", 6},
      {"1E308 * 10", 6},     {"1E39!", 6},           {"CLng(\"x\")", 13},  {"CInt(40000)", 6},
      {"CBool(\"x\")", 13},  {"-\"x\"", 13},         {"Not \"x\"", 13},
  };
  for (const auto& c : cases) {
    auto e = k7test::caught([&] { eval(c.expr); });
    ASSERT_TRUE(e) << c.expr;
    EXPECT_EQ(e->number(), c.error) << c.expr;
    EXPECT_EQ(e->source(), u"k72058") << c.expr;
  }
  EXPECT_DOUBLE_EQ(eval("1E308").toDouble(), 1e308);
  // Word's errors reached by an operator keep Word's source.
  auto e = k7test::caught([&] { eval("Fail + 1"); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->source(), u"Microsoft Word");
}

TEST_F(EvaluatorTest, PathsAreLateBoundFromApplication) {
  EXPECT_EQ(eval("ActiveDocument.Text").toString(), u"start");
  EXPECT_EQ(eval("activedocument.name").toString(), u"Inscriptions.doc");
  EXPECT_EQ(eval("Item(2) + Item(3)").toLong(), 50);
  EXPECT_EQ(eval("ActiveDocument & \"!\"").toString(), u"Inscriptions.doc!");  // default member
  EXPECT_FLOAT_EQ(eval("Half").toSingle(), 0.5f);
  EXPECT_GT(asked, 0);
}

TEST_F(EvaluatorTest, AssignmentsAndCalls) {
  word("ActiveDocument.Text = \"line\" & vbCr & \"two\"");
  EXPECT_EQ(app->doc->text, u"line\rtwo");
  word("Item(2) = Item(1) * 5");
  EXPECT_EQ(app->items[1], 50);
  word("Quit SaveChanges:=0");
  EXPECT_EQ(app->lastCall, "Quit(0,_,_)");
  word("Quit , , 1");
  EXPECT_EQ(app->lastCall, "Quit(_,_,1)");
  word("Quit(RouteDocument:=2, SaveChanges:=-1)");
  EXPECT_EQ(app->lastCall, "Quit(-1,_,2)");
  word("Quit (3)");
  EXPECT_EQ(app->lastCall, "Quit(3,_,_)");
  word("Quit");
  EXPECT_EQ(app->lastCall, "Quit(_,_,_)");
}

TEST_F(EvaluatorTest, ErrorsOfTheObjectsComeBackAsRaised) {
  EXPECT_EQ(errorOf([&] { word("Fail"); }), 5941);
  EXPECT_EQ(errorOf([&] { eval("NoSuchThing"); }), 438);
  EXPECT_EQ(errorOf([&] { word("ActiveDocument.Text.Length = 3"); }), 424);
  EXPECT_EQ(errorOf([&] { word("Quit 1, 2, 3, 4"); }), 450);
  EXPECT_EQ(errorOf([&] { word("Quit Nope:=1"); }), 448);
}

namespace {

// A value with its type: %Integer, &Long, !Single, #Double, "String", True, False, Null.
std::string typed(const Variant& v) {
  switch (v.type()) {
    case ole::VarType::Bool:
      return v.toBool() ? "True" : "False";
    case ole::VarType::Null:
      return "Null";
    case ole::VarType::I2:
      return "%" + std::to_string(v.toInt());
    case ole::VarType::I4:
      return "&" + std::to_string(v.toLong());
    case ole::VarType::R4:
      return "!" + text::utf8(v.toString());
    case ole::VarType::R8:
      return "#" + text::utf8(v.toString());
    case ole::VarType::BStr:
      return "\"" + text::utf8(v.toString()) + "\"";
    default:
      return "?";
  }
}

}  // namespace

TEST_F(EvaluatorTest, ComparisonsLogicAndFunctionsOfVba) {
  struct Case {
    const char* expr;
    const char* value;
  };
  const Case cases[] = {
      {"1 = 1", "True"},
      {"1 <> 1", "False"},
      {"2 < 10", "True"},
      {"\"2\" < \"10\"", "False"},  // two strings compare as text
      {"\"B\" = \"b\"", "False"},   // code by code
      {"\"2\" = 2", "True"},        // a numeric string with a number: as numbers
      {"Empty = 0", "True"},
      {"Empty = \"\"", "True"},
      {"True = -1", "True"},
      {"0.1! = 0.1", "False"},  // a Single is not the Double next to it
      {"1.5 >= 1.5", "True"},
      {"Null = Null", "Null"},
      {"Half <= 0.5", "True"},
      {"True And False", "False"},
      {"True Or False", "True"},
      {"Not True", "False"},
      {"Not 0", "&-1"},
      {"6 And 3", "&2"},
      {"6% Or 1%", "%7"},
      {"True And 3%", "%3"},
      {"False And Null", "False"},
      {"True And Null", "Null"},
      {"True Or Null", "True"},
      {"False Or Null", "Null"},
      {"Not Null", "Null"},
      {"Len(\"abc\")", "&3"},
      {"Len(1.5)", "&3"},
      {"Len(Null)", "Null"},
      {"Left(\"abc\", 5)", "\"abc\""},
      {"Right(\"abc\", 2)", "\"bc\""},
      {"Mid(\"abcdef\", 2, 3)", "\"bcd\""},
      {"Mid(\"abcdef\", 4)", "\"def\""},
      {"Mid(\"abc\", 5)", "\"\""},
      {"CStr(1.5)", "\"1.5\""},
      {"CLng(2.5)", "&2"},  // banker's rounding
      {"CLng(3.5)", "&4"},
      {"CSng(\"1.5\")", "!1.5"},
      {"CDbl(1&)", "#1"},
      {"CInt(True)", "%-1"},
      {"CBool(0)", "False"},
      {"RGB(255, 0, 0)", "&255"},
      {"RGB(0, 0, 255)", "&16711680"},
      {"RGB(300, 1, 0)", "&511"},  // a part above 255 counts as 255
      {"36# / 4", "#9"},
      {"2% * 3%", "%6"},
      {"0! + 1%", "!1"},
      {"1& + 1", "&2"},
  };
  for (const auto& c : cases) EXPECT_EQ(typed(eval(c.expr)), c.value) << c.expr;
  struct Failure {
    const char* expr;
    int32_t error;
  };
  const Failure failures[] = {
      {"Left(\"a\", -1)", 5}, {"Mid(\"a\", 0)", 5}, {"Mid(\"a\", 1, -1)", 5},
      {"CLng(Null)", 94},     {"CStr(Null)", 94},   {"Left(Null, Null)", 94},
      {"\"abc\" < 1", 13},    {"RGB(-1, 0, 0)", 5}, {"2% * 20000%", 6},
      {"\"x\" And 1", 13},    {"Nothing = 1", 91},
  };
  for (const auto& f : failures) EXPECT_EQ(errorOf([&] { eval(f.expr); }), f.error) << f.expr;
}

TEST_F(EvaluatorTest, MacrosRunWithAndIfBlocks) {
  define(
      "Sub Fill()\n"
      "  With ActiveDocument\n"
      "    .Text = \"a\"\n"
      "    If .Name = \"Inscriptions.doc\" Then\n"
      "      .Text = .Text & \"b\"\n"
      "    ElseIf True Then\n"
      "      .Text = \"never\"\n"
      "    Else\n"
      "      .Text = \"never\"\n"
      "    End If\n"
      "    If Item(1) > 100 Then .Text = \"no\" Else .Text = .Text & \"c\"\n"
      "    If Item(1) = 10 And Not .Text = \"\" Then Item(3) = 0: Item(2) = Len(.Text)\n"
      "  End With\n"
      "End Sub\n");
  ev.runMacro("fill");  // names in any letter case
  EXPECT_EQ(app->doc->text, u"abc");
  EXPECT_EQ(app->items, (std::vector<int32_t>{10, 3, 0}));
  // The With object is read once: the `.Name`s inside ask nothing of Application.
  asked = 0;
  define(
      "Sub Once()\nWith ActiveDocument\n.Text = .Name\n.Text = .Text & .Name\nEnd With\nEnd Sub\n");
  ev.runMacro("Once");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(app->doc->text, u"Inscriptions.docInscriptions.doc");
}

TEST_F(EvaluatorTest, AMacroStopsAtItsFirstFailingStatement) {
  define(
      "Sub Stops()\n"            // 1
      "  Item(1) = 1\n"          // 2
      "  With ActiveDocument\n"  // 3
      "    .Nope = 2\n"          // 4
      "  End With\n"             // 5
      "  Item(1) = 99\n"         // 6
      "End Sub\n"
      "Sub NoObject()\n"  // 8
      "  With Nobody\n"   // 9
      "    .Text = 1\n"
      "  End With\n"
      "End Sub\n"
      "Sub NullIf()\n"        // 13
      "  If 1 = 1 Then\n"     // 14
      "  ElseIf Null Then\n"  // 15
      "  End If\n"
      "  If 1 = 2 Then\n"     // 17
      "  ElseIf Null Then\n"  // 18
      "  End If\n"
      "End Sub\n"
      "Sub Calls()\n"  // 21
      "  Stops\n"      // 22
      "End Sub\n"
      "Sub Forever()\n"  // 24
      "  Forever\n"
      "End Sub\n"
      "Sub Broken()\n"  // 27
      "  With Selection\n"
      "End Sub\n");
  struct Case {
    const char* macro;
    int32_t error;
    size_t line;
    const char* member;
  };
  const Case cases[] = {
      {"Stops", 438, 4, "Nope"}, {"NoObject", 91, 9, ""}, {"NullIf", 94, 18, ""},
      {"Calls", 438, 4, "Nope"}, {"Forever", 28, 25, ""}, {"Broken", 35, 28, ""},
      {"Missing", 35, 0, ""},
  };
  for (const auto& c : cases) {
    app->items = {10, 20, 30};
    ev.forget();
    EXPECT_EQ(errorOf([&] { ev.runMacro(c.macro); }), c.error) << c.macro;
    EXPECT_EQ(ev.failedLine(), c.line) << c.macro;
    EXPECT_EQ(ev.failedMember(), c.member) << c.macro;
  }
  // What ran before the failure stays done; nothing after it ran.
  app->items = {10, 20, 30};
  EXPECT_EQ(errorOf([&] { ev.runMacro("Stops"); }), 438);
  EXPECT_EQ(app->items[0], 1);
  // A macro called by its name runs, from a word line too.
  define("Sub Bump()\nItem(2) = Item(2) + 1\nEnd Sub\nSub Twice()\nBump\nbump\nEnd Sub\n");
  ev.runMacro("Twice");
  word("Bump: Bump");
  EXPECT_EQ(app->items[1], 24);
}
