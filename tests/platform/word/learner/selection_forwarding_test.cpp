#include "learner_fixture.h"
#include "platform/word/sim/sim.h"

using ole::Late;
using ole::Variant;

namespace {

enum class Where { InText, InCell };

// A member of the Selection that Word answers through another of its objects (the Range over the
// selection, its cells, its table), called once by a macro.
struct Forwarded {
  const char* member;
  uint16_t flags;
  std::vector<ole::Arg> args;
  Where where = Where::InCell;
};

constexpr uint16_t kGet = ole::DISPATCH_PROPERTYGET;
constexpr uint16_t kPut = ole::DISPATCH_PROPERTYPUT;
constexpr uint16_t kMethod = ole::DISPATCH_METHOD;

}  // namespace

// A fault sweep counts Word's calls and fails the n-th: a member that forwards inside Word
// must be one call, as it is one call in Word.
TEST_F(LearnerTest, ASelectionMemberThatForwardsPassesWordsCallGateOnce) {
  const std::vector<Forwarded> cases = {
      {"Range", kGet, {}},
      {"Font", kGet, {}},
      {"ParagraphFormat", kGet, {}},
      {"Paragraphs", kGet, {}},
      {"Characters", kGet, {}},
      {"Tables", kGet, {}},
      {"Fields", kGet, {}},
      {"Information", kGet, {12}},  // wdWithInTable
      {"Bold", kGet, {}},
      {"Bold", kPut, {Variant::boolean(true)}},
      {"Italic", kGet, {}},
      {"Italic", kPut, {9999998}},  // wdToggle
      {"Cells", kGet, {}},
      {"Borders", kGet, {}},
      {"Shading", kGet, {}},
      {"Expand", kMethod, {4}},  // wdParagraph
      {"SelectColumn", kMethod, {}},
      {"InsertFormula", kMethod, {u"=SUM(ABOVE)"}},
      {"ConvertToTable", kMethod, {1}, Where::InText},  // wdSeparateByTabs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.member) + (c.flags == kPut ? " (put)" : ""));
    doc = word->addDocument(Variant::missing());
    if (c.where == Where::InText) {
      content().put("Text", Variant(u"Avant\tAprès"));
      select(0, 5);
    } else {
      table({u"1", u"2", u"", u"4"});
      Late cell = table1().call("Cell", {2, 1})["Range"];
      select(cell["Start"].toLong(), cell["Start"].toLong());
    }
    Late s = sel();
    eword::sim::resetCallCount(*word);
    ole::invoke(s.variant(), c.member, c.flags, c.args);
    EXPECT_EQ(eword::sim::callCount(*word), 1);
  }
}
