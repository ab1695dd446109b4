#include "learner_fixture.h"

using ole::Late;
using ole::Variant;

namespace {
struct PasteCase {
  const char* name;
  int32_t copyStart, copyEnd;
  bool cut;
  int32_t pasteStart, pasteEnd;  // where the selection is when pasting (after the cut, if any)
  const char16_t* text;          // the document's text afterwards
  int32_t point;                 // the insertion point after the paste
};
}  // namespace

// "Un deux trois", "deux" bold.
TEST_F(LearnerTest, CopyCutAndPasteMoveFormattedText) {
  const std::vector<PasteCase> cases = {
      {"copy, paste at the end", 3, 8, false, 13, 13, u"Un deux troisdeux \r", 18},
      {"copy, paste over a selection", 3, 8, false, 0, 2, u"deux  deux trois\r", 5},
      {"cut, paste at the start", 3, 8, true, 0, 0, u"deux Un trois\r", 5},
      {"a paragraph mark goes with the text", 8, 14, false, 0, 0, u"trois\rUn deux trois\r", 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    content().put("Text", Variant(u"Un deux trois"));
    content()["Font"].put("Bold", Variant::boolean(false));
    range(3, 7)["Font"].put("Bold", Variant::boolean(true));
    select(c.copyStart, c.copyEnd);
    sel().call(c.cut ? "Cut" : "Copy");
    if (c.cut) {
      EXPECT_EQ(selStart(), c.copyStart);
      EXPECT_EQ(selEnd(), c.copyStart);
    }
    select(c.pasteStart, c.pasteEnd);
    sel().call("Paste");
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(selStart(), c.point);
    EXPECT_EQ(selEnd(), c.point);
  }
  // The pasted text keeps its bold.
  content().put("Text", Variant(u"Un deux trois"));
  content()["Font"].put("Bold", Variant::boolean(false));
  range(3, 7)["Font"].put("Bold", Variant::boolean(true));
  select(3, 7);
  sel().call("Copy");
  select(13, 13);
  sel().call("Paste");
  EXPECT_EQ(range(13, 17)["Bold"].toLong(), -1);
  EXPECT_EQ(range(8, 13)["Bold"].toLong(), 0);
}

TEST_F(LearnerTest, OneClipboardServesEveryWordOfTheMachine) {
  content().put("Text", Variant(u"Bonjour"));
  select(0, 3);
  sel().call("Copy");
  auto other = eword::WordInstance::start();
  auto otherDoc = other->addDocument(ole::Variant::missing());
  Late otherSel = Late(other->application())["Selection"];
  otherSel.call("Paste");
  otherSel.call("Paste");
  EXPECT_EQ(Late(eword::content::contentRange(otherDoc))["Text"].toString(), u"BonBon\r");
}

TEST_F(LearnerTest, TheClipboardRefusesWhatWordRefuses) {
  content().put("Text", Variant(u"abc"));
  select(1, 1);
  EXPECT_EQ(errorOf([&] { sel().call("Paste"); }), 4605);  // nothing copied yet
  EXPECT_EQ(errorOf([&] { sel().call("Copy"); }), 4605);   // an insertion point
  EXPECT_EQ(errorOf([&] { sel().call("Cut"); }), 4605);
  EXPECT_EQ(text(), u"abc\r");
  // A selected cell gives its text; a stretch across cells is not carried.
  Late t = table({u"un", u"deux"});
  t.call("Cell", {1, 1}).call("Select");
  sel().call("Copy");
  t.call("Cell", {2, 1}).call("Select");
  sel().call("Paste");
  EXPECT_EQ(t.call("Cell", {2, 1})["Range"]["Text"].toString(), u"un\r\a");
  int32_t from = t.call("Cell", {1, 1})["Range"]["Start"].toLong();
  int32_t to = t.call("Cell", {1, 2})["Range"]["End"].toLong();
  select(from + 1, to - 1);
  EXPECT_EQ(errorOf([&] { sel().call("Copy"); }), 4605);
}

TEST_F(LearnerTest, AFieldCopiedWholeStaysAFieldAndAPictureBecomesANewOne) {
  content().put("Text", Variant(u"ab"));
  fields().call("Add", {range(1, 1).variant(), -1, u"=1+2", Variant::boolean(false)});
  eword::model::Pos end = content()["End"].toLong() - 1;
  Late(eword::content::inlineShapes(doc))
      .call("AddHorizontalLineStandard", {range(end, end).variant()});
  ASSERT_EQ(fields()["Count"].toLong(), 1);
  select(0, content()["End"].toLong() - 1);
  sel().call("Copy");
  select(content()["End"].toLong() - 1, content()["End"].toLong() - 1);
  sel().call("Paste");
  EXPECT_EQ(fields()["Count"].toLong(), 2);
  EXPECT_EQ(fields().call("Item", {2})["Result"]["Text"].toString(), u"3");
  EXPECT_EQ(Late(eword::content::inlineShapes(doc))["Count"].toLong(), 2);
  // Part of a field (its begin mark at 1, not its end): the characters without the mark.
  select(0, 3);
  sel().call("Copy");
  select(0, 0);
  sel().call("Paste");
  EXPECT_EQ(selStart(), 2);
  EXPECT_EQ(range(0, 2)["Text"].toString(), u"a ");
  EXPECT_EQ(fields()["Count"].toLong(), 2);
}
