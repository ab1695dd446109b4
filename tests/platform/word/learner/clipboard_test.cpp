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
  // A selected floating shape is not carried either: the text stays on the clipboard.
  Late(eword::content::shapes(doc))
      .call("AddShape", {1, 10.0f, 10.0f, 50.0f, 50.0f})
      .call("Select");
  EXPECT_EQ(errorOf([&] { sel().call("Cut"); }), 4605);
  EXPECT_EQ(Late(eword::content::shapes(doc))["Count"].toLong(), 1);
  t.call("Cell", {3, 1}).call("Select");
  sel().call("Paste");
  EXPECT_EQ(t.call("Cell", {3, 1})["Range"]["Text"].toString(), u"un\r\a");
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

// Ctrl+V as the recorder writes it: PasteAndFormat with the kind of formatting.
TEST_F(LearnerTest, PasteAndFormatKeepsOrTakesTheFormatting) {
  struct Case {
    const char* name;
    int32_t type;
    const char16_t* text;  // the document afterwards
    int32_t bold;          // Bold of the pasted text
    float size;            // its size
  };
  // "ab" + a field "=1+2" (result 3) copied, bold 20 pt, pasted into 12 pt text.
  const std::vector<Case> cases = {
      {"wdPasteDefault", 0, u"xab\x13 =1+2 \x15y\r", -1, 20},
      {"wdFormatOriginalFormatting", 16, u"xab\x13 =1+2 \x15y\r", -1, 20},
      {"wdFormatSurroundingFormattingWithEmphasis", 20, u"xab\x13 =1+2 \x15y\r", -1, 12},
      {"wdFormatPlainText", 22, u"xab3y\r", 0, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    content().put("Text", Variant(u"ab"));
    fields().call("Add", {range(2, 2).variant(), -1, u"=1+2", Variant::boolean(false)});
    int32_t copied = content()["End"].toLong() - 1;
    content()["Font"].put("Bold", Variant::boolean(true));
    content()["Font"].put("Size", Variant(20));
    select(0, copied);
    sel().call("Copy");
    content().put("Text", Variant(u"xy"));
    content()["Font"].put("Bold", Variant::boolean(false));
    content()["Font"].put("Size", Variant(12));
    select(1, 1);
    sel().call("PasteAndFormat", {ole::Named{"Type", c.type}});
    auto doc = eword::content::contentRange(this->doc);
    // Field codes shown, so that the text tells a field from its result.
    this->doc->window.showFieldCodes = true;
    EXPECT_EQ(Late(doc)["Text"].toString(), c.text);
    this->doc->window.showFieldCodes = false;
    EXPECT_EQ(range(1, 3)["Bold"].toLong(), c.bold);
    EXPECT_EQ(range(1, 3)["Font"]["Size"].toSingle(), c.size);
    EXPECT_EQ(range(0, 1)["Bold"].toLong(), 0);
  }
  EXPECT_EQ(errorOf([&] { sel().call("PasteAndFormat", {6}); }), 5843);  // wdSingleCellTable
}
