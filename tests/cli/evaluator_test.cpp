#include <gtest/gtest.h>

#include <functional>

#include "cli/script/evaluator.h"
#include "cli/script/parser.h"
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
  const Case cases[] = {
      {"2147483647 + 1", 6}, {"-2147483647 - 2", 6}, {"65536 * 65536", 6}, {"1 / 0", 11},
      {"0 / 0", 6},          {"\"abc\" + 1", 13},    {"\"abc\" * 2", 13},  {"Chr(256)", 5},
      {"Chr(-1)", 5},        {"Nothing + 1", 91},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf([&] { eval(c.expr); }), c.error) << c.expr;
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
