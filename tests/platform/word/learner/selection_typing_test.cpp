#include "learner_fixture.h"

using ole::Late;
using ole::Variant;

namespace {
struct TypingCase {
  const char* name;
  int32_t start, end;
  const char* member;
  std::vector<ole::Arg> args;
  std::u16string text;  // the document afterwards
  int32_t selStart, selEnd;
};
}  // namespace

TEST_F(LearnerTest, TypingReplacesTheSelectionAndLeavesTheInsertionPointAfter) {
  const std::vector<TypingCase> cases = {
      {"TypeText at a point", 3, 3, "TypeText", {u"XY"}, u"abcXY def\r", 5, 5},
      {"TypeText over a selection", 0, 3, "TypeText", {u"Z"}, u"Z def\r", 1, 1},
      {"TypeText with CR LF", 7, 7, "TypeText", {u"1\r\n2"}, u"abc def1\r2\r", 10, 10},
      {"TypeParagraph", 3, 3, "TypeParagraph", {}, u"abc\r def\r", 4, 4},
      {"TypeBackspace at a point", 3, 3, "TypeBackspace", {}, u"ab def\r", 2, 2},
      {"TypeBackspace at the start", 0, 0, "TypeBackspace", {}, u"abc def\r", 0, 0},
      {"TypeBackspace over a selection", 1, 5, "TypeBackspace", {}, u"aef\r", 1, 1},
      {"Delete a character", 0, 0, "Delete", {}, u"bc def\r", 0, 0},
      {"Delete two words", 0, 0, "Delete", {2, 2}, u"\r", 0, 0},
      {"Delete a selection", 2, 6, "Delete", {}, u"abf\r", 2, 2},
      {"Delete at the last mark", 7, 7, "Delete", {}, u"abc def\r", 7, 7},
      {"InsertAfter extends", 0, 3, "InsertAfter", {u"!"}, u"abc! def\r", 0, 4},
      {"InsertBefore extends", 4, 7, "InsertBefore", {u"<"}, u"abc <def\r", 4, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    content().put("Text", Variant(u"abc def"));
    select(c.start, c.end);
    sel().call(c.member, c.args);
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(selStart(), c.selStart);
    EXPECT_EQ(selEnd(), c.selEnd);
  }
}

TEST_F(LearnerTest, TypingIntoASelectedCellReplacesItsTextAndKeepsTheCell) {
  Late t = table({u"Destinations", u"Inscriptions", u"Tunis", u"1250"});
  t.call("Cell", {2, 1}).call("Select");
  sel().call("TypeText", {u"Monterey"});
  EXPECT_EQ(t.call("Cell", {2, 1})["Range"]["Text"].toString(), u"Monterey\r\a");
  EXPECT_EQ(t["Range"]["Cells"]["Count"].toLong(), 6);
  // The insertion point stays in the cell, after the text.
  EXPECT_EQ(selStart(), t.call("Cell", {2, 1})["Range"]["End"].toLong() - 1);
  EXPECT_TRUE(sel().call("Information", {12}).toBool());
}

TEST_F(LearnerTest, TypingAtTheEndOfARowIsRefusedAsWordRefusesIt) {
  Late t = table({});
  int32_t rowMark = t.call("Cell", {1, 2})["Range"]["End"].toLong();
  select(rowMark, rowMark);
  EXPECT_EQ(errorOf([&] { sel().call("TypeText", {u"x"}); }), 4605);
}

TEST_F(LearnerTest, FormattingThroughTheSelectionReachesItsText) {
  content().put("Text", Variant(u"un deux"));
  select(0, 2);
  sel()["Font"].put("Bold", Variant::boolean(true));
  sel().put("Italic", Variant::boolean(true));
  sel()["ParagraphFormat"].put("Alignment", Variant(1));
  EXPECT_EQ(range(0, 2)["Bold"].toLong(), -1);
  EXPECT_EQ(range(0, 2)["Italic"].toLong(), -1);
  EXPECT_EQ(range(3, 7)["Bold"].toLong(), 0);
  EXPECT_EQ(sel()["Bold"].toLong(), -1);
  EXPECT_EQ(paragraphs().call("Item", {1})["Alignment"].toLong(), 1);
  EXPECT_EQ(sel()["Paragraphs"]["Count"].toLong(), 1);
  EXPECT_EQ(sel()["Characters"]["Count"].toLong(), 2);
  EXPECT_FALSE(sel().call("Information", {12}).toBool());
  EXPECT_EQ(errorOf([&] { sel()["Cells"]; }), 4605);
  EXPECT_EQ(errorOf([&] { sel()["Borders"]; }), 4605);
}
