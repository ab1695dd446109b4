#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/word/model/document.h"
#include "support/error_of.h"

using namespace eword::model;
using k7test::errorOf;

namespace {

std::u16string all(const Document& d, bool codes = false) {
  return d.text(kMainStory, 0, d.mainStory().size(), codes);
}

}  // namespace

TEST(DocumentModel, BlankDocumentHasOneEmptyParagraphOneSectionAndAHeader) {
  Document d;
  EXPECT_EQ(d.mainStory().size(), 1);
  EXPECT_EQ(all(d), u"\r");
  EXPECT_EQ(d.mainStory().layout().marks.size(), 1u);
  ASSERT_EQ(d.sections().size(), 1u);
  StoryId header = d.sections()[0].headers[0];
  ASSERT_TRUE(d.hasStory(header));
  EXPECT_EQ(d.story(header).kind(), StoryKind::PrimaryHeader);
  EXPECT_EQ(d.story(header).size(), 1);
}

TEST(DocumentModel, InsertedTextSplitsParagraphsAndLineEndsBecomeMarks) {
  struct Case {
    std::u16string text;
    size_t paragraphs;
    std::u16string shown;
  };
  for (const Case& c : std::vector<Case>{{u"abc", 1, u"abc\r"},
                                         {u"a\rb", 2, u"a\rb\r"},
                                         {u"a\r\nb\nc", 3, u"a\rb\rc\r"},
                                         {u"x\a\x13y", 1, u"xy\r"}}) {
    Document d;
    d.insertText(kMainStory, 0, c.text);
    EXPECT_EQ(all(d), c.shown);
    EXPECT_EQ(d.mainStory().layout().marks.size(), c.paragraphs);
  }
}

// A typed 12 is a manual page break: a character of its paragraph that reads as 12, while only
// a section break starts a section (and the new one shows the headers of the one before).
TEST(DocumentModel, ATyped12IsAPageBreakAndSectionsComeOnlyFromSectionBreaks) {
  Document d;
  d.insertText(kMainStory, 0,
               u"a\x0C"
               u"b");
  EXPECT_EQ(d.mainStory().at(1).ch, kPageBreak);
  EXPECT_EQ(d.sections().size(), 1u);
  EXPECT_EQ(d.mainStory().layout().marks.size(), 1u);
  d.insertSectionBreak(3);
  EXPECT_EQ(all(d),
            u"a\x0C"
            u"b\x0C\r");
  ASSERT_EQ(d.sections().size(), 2u);
  EXPECT_EQ(d.sections()[1].headers, d.sections()[0].headers);
  TableId t = d.addTable(kMainStory, 4, 4, 1, 1);
  EXPECT_EQ(errorOf([&] { d.insertSectionBreak(d.tableSpan(t).start); }), 4605);
  EXPECT_EQ(d.sections().size(), 2u);
}

// Bookmark [2, 5) over "abcdefgh": where it goes when text comes or goes, as Word moves it.
TEST(DocumentModel, BookmarksGrowShrinkAndVanishAsWords) {
  struct Case {
    const char* what;
    std::function<void(Document&)> edit;
    bool exists;
    Pos start, end;
  };
  std::vector<Case> cases = {
      {"insert before", [](Document& d) { d.insertText(0, 0, u"xx"); }, true, 4, 7},
      {"insert at start grows (InsertBefore)", [](Document& d) { d.insertText(0, 2, u"xx"); }, true,
       2, 7},
      {"insert inside grows", [](Document& d) { d.insertText(0, 3, u"xx"); }, true, 2, 7},
      {"insert at end does not (InsertAfter)", [](Document& d) { d.insertText(0, 5, u"xx"); }, true,
       2, 5},
      {"insert after", [](Document& d) { d.insertText(0, 6, u"xx"); }, true, 2, 5},
      {"delete before", [](Document& d) { d.erase(0, 0, 2); }, true, 0, 3},
      {"delete overlapping start", [](Document& d) { d.erase(0, 1, 3); }, true, 1, 3},
      {"delete inside shrinks", [](Document& d) { d.erase(0, 3, 4); }, true, 2, 4},
      {"delete exactly it: gone", [](Document& d) { d.erase(0, 2, 5); }, false, 0, 0},
      {"delete around it: gone", [](Document& d) { d.erase(0, 1, 6); }, false, 0, 0},
      {"text put on it: gone", [](Document& d) { d.replaceText(0, 2, 5, u"zz"); }, false, 0, 0},
      {"text put around its end", [](Document& d) { d.replaceText(0, 4, 6, u"zzz"); }, true, 2, 7},
  };
  for (const auto& c : cases) {
    Document d;
    d.insertText(0, 0, u"abcdefgh");
    d.addBookmark(u"e01", 0, 2, 5);
    c.edit(d);
    const Bookmark* b = d.bookmark(u"E01");
    ASSERT_EQ(b != nullptr, c.exists) << c.what;
    if (b) {
      EXPECT_EQ(b->start, c.start) << c.what;
      EXPECT_EQ(b->end, c.end) << c.what;
    }
  }
}

TEST(DocumentModel, EmptyAndNestedBookmarksUnderTextPut) {
  Document d;
  d.insertText(0, 0, u"abcdefgh");
  d.addBookmark(u"outer", 0, 2, 6);
  d.addBookmark(u"inner", 0, 3, 4);
  d.addBookmark(u"empty", 0, 7, 7);
  d.replaceText(0, 2, 6, u"XY");
  EXPECT_EQ(d.bookmark(u"outer"), nullptr);
  ASSERT_NE(d.bookmark(u"inner"), nullptr);
  EXPECT_EQ(d.bookmark(u"inner")->start, 4);  // empty, after the new text
  EXPECT_EQ(d.bookmark(u"inner")->end, 4);
  d.insertText(0, d.bookmark(u"empty")->start, u"zz");  // goes to its right
  EXPECT_EQ(d.bookmark(u"empty")->start, 5);
  EXPECT_EQ(d.bookmark(u"empty")->end, 5);
  EXPECT_EQ(errorOf([&] { d.addBookmark(u"1abc", 0, 0, 0); }), 5828);
  EXPECT_EQ(errorOf([&] { d.addBookmark(u"a b", 0, 0, 0); }), 5828);
}

TEST(DocumentModel, TrackedRangesFollowEdits) {
  Document d;
  d.insertText(0, 0, u"hello world");
  auto r = d.track(0, 6, 11);
  d.insertText(0, 0, u">> ");
  EXPECT_EQ(r->start, 9);
  EXPECT_EQ(r->end, 14);
  d.erase(0, 0, 12);
  EXPECT_EQ(r->start, 0);
  EXPECT_EQ(r->end, 2);
}

// A table's positions, texts and paragraph count: each cell one mark, each row one more.
TEST(DocumentModel, TableMarksTextsAndParagraphCounts) {
  Document d;
  d.insertText(0, 0, u"Titre\r");
  TableId t = d.addTable(0, 6, 6, 2, 3);
  const auto& span = d.tableSpan(t);
  EXPECT_EQ(span.start, 6);
  EXPECT_EQ(span.end, 6 + 2 * 4);
  EXPECT_EQ(d.mainStory().layout().marks.size(), 1u + 8u + 1u);  // title, 6 cells, 2 rows, last
  CellSpan c = d.cellSpan({t, 1, 2});
  d.insertText(0, c.start, u"575");
  EXPECT_EQ(d.text(0, d.cellSpan({t, 1, 2}).start, d.cellSpan({t, 1, 2}).mark + 1, false),
            u"575\r\a");
  EXPECT_EQ(d.text(0, d.cellSpan({t, 0, 0}).start, d.cellSpan({t, 0, 0}).mark + 1, false), u"\r\a");
  EXPECT_EQ(all(d), u"Titre\r\r\a\r\a\r\a\r\a\r\a\r\a575\r\a\r\a\r");
  // Text typed at the table's start goes into its first cell.
  d.insertText(0, span.start, u"A");
  EXPECT_EQ(d.cellAt(0, 6)->cell, 0);
  EXPECT_EQ(d.text(0, 6, d.cellSpan({t, 0, 0}).mark + 1, false), u"A\r\a");
  // Not at an end-of-row mark.
  EXPECT_EQ(errorOf([&] { d.insertText(0, d.tableSpan(t).rows[0].rowMark, u"x"); }), 4605);
}

TEST(DocumentModel, DeletingKeepsTableMarksUnlessTheWholeTableGoes) {
  Document d;
  d.insertText(0, 0, u"ab\r");
  TableId t = d.addTable(0, 3, 3, 1, 2);
  d.insertText(0, d.cellSpan({t, 0, 1}).start, u"xyz");
  d.insertText(0, d.cellSpan({t, 0, 0}).start, u"q");
  // Partly: the texts of the cells go, not the cells.
  d.erase(0, 1, d.cellSpan({t, 0, 1}).start + 2);
  EXPECT_EQ(d.tableCount(0), 1u);
  EXPECT_EQ(all(d), u"a\r\r\az\r\a\r\a\r");
  // Entirely: the table goes.
  d.erase(0, 0, d.tableSpan(t).end);
  EXPECT_EQ(d.tableCount(0), 0u);
  EXPECT_FALSE(d.hasTable(t));
  EXPECT_EQ(all(d), u"\r");
}

TEST(DocumentModel, MergingTheFirstColumnOfThreeByThree) {
  Document d;
  TableId t = d.addTable(0, 0, 0, 3, 3);
  d.insertText(0, d.cellSpan({t, 1, 0}).start, u"b");
  d.insertText(0, d.cellSpan({t, 0, 0}).start, u"a");
  size_t paragraphs = d.mainStory().layout().marks.size();
  d.mergeCells({t, 0, 0}, {t, 2, 0});
  EXPECT_TRUE(d.hasVerticalMerges(t));
  EXPECT_TRUE(d.columnsUniform(t));
  EXPECT_EQ(d.verticalSpan({t, 0, 0}), 3);
  EXPECT_EQ(d.gridColumnCount(t), 3);
  CellSpan top = d.cellSpan({t, 0, 0});
  EXPECT_EQ(d.text(0, top.start, top.mark + 1, false), u"a\rb\r\a");
  // The moved text added one paragraph to the first cell.
  EXPECT_EQ(d.mainStory().layout().marks.size(), paragraphs + 1);
  d.splitCell({t, 0, 0}, 3, 1);
  EXPECT_FALSE(d.hasVerticalMerges(t));
  EXPECT_EQ(d.verticalSpan({t, 0, 0}), 1);
}

TEST(DocumentModel, HorizontalMergeMakesColumnsIrregular) {
  Document d;
  TableId t = d.addTable(0, 0, 0, 2, 4);
  d.mergeCells({t, 0, 1}, {t, 0, 2});
  EXPECT_EQ(d.table(t).rows[0].cells.size(), 3u);
  EXPECT_FALSE(d.columnsUniform(t));
  EXPECT_EQ(d.gridColumnCount(t), 4);
  EXPECT_EQ(d.maxCellsInRow(t), 4);
  d.splitCell({t, 0, 1}, 1, 2);
  EXPECT_TRUE(d.columnsUniform(t));
}

TEST(DocumentModel, ConvertToTableByTabs) {
  Document d;
  d.insertText(0, 0, u"Au 01/01\tDestinations\tInscriptions\tx\r\tTunis\t1250\r");
  TableId t = d.convertToTable(0, 0, d.mainStory().size() - 1, u'\t', 0, 0);
  ASSERT_EQ(d.table(t).rows.size(), 2u);
  ASSERT_EQ(d.table(t).rows[0].cells.size(), 4u);
  ASSERT_EQ(d.table(t).rows[1].cells.size(), 4u);
  auto cell = [&](int r, int c) {
    CellSpan s = d.cellSpan({t, r, c});
    return d.text(0, s.start, s.mark + 1, false);
  };
  EXPECT_EQ(cell(0, 0), u"Au 01/01\r\a");
  EXPECT_EQ(cell(0, 3), u"x\r\a");
  EXPECT_EQ(cell(1, 0), u"\r\a");
  EXPECT_EQ(cell(1, 2), u"1250\r\a");
  EXPECT_EQ(cell(1, 3), u"\r\a");
  EXPECT_EQ(d.mainStory().at(d.mainStory().size() - 1).table, 0);
}

TEST(DocumentModel, FormulaFieldsInCells) {
  Document d;
  TableId t = d.addTable(0, 0, 0, 8, 2);
  const char16_t* counts[] = {u"14781", u"13854", u"13503", u"12984", u"11548"};
  d.insertText(0, d.cellSpan({t, 0, 1}).start, u"Inscriptions");
  for (int r = 0; r < 5; ++r) d.insertText(0, d.cellSpan({t, r + 1, 1}).start, counts[r]);
  d.insertField(0, d.cellSpan({t, 6, 1}).start, d.cellSpan({t, 6, 1}).start, u" =SUM(ABOVE) ");
  d.insertField(0, d.cellSpan({t, 7, 1}).start, d.cellSpan({t, 7, 1}).start,
                u" =AVERAGE(B2:B6) \\# \"0\" ");
  CellSpan s7 = d.cellSpan({t, 6, 1}), s8 = d.cellSpan({t, 7, 1});
  EXPECT_EQ(d.text(0, s7.start, s7.mark + 1, false), u"66670\r\a");
  EXPECT_EQ(d.text(0, s7.start, s7.mark + 1, true), u"\x13 =SUM(ABOVE) \x15\r\a");
  EXPECT_EQ(d.text(0, s8.start, s8.mark + 1, false), u"13334\r\a");
  EXPECT_EQ(d.mainStory().layout().fields.size(), 2u);
}

TEST(DocumentModel, PositionsAreFoundWithoutWalkingTheStory) {
  Document d;
  for (int i = 0; i < 200; ++i) d.insertText(0, d.mainStory().size() - 1, u"paragraph\r");
  TableId t = d.addTable(0, d.mainStory().size() - 1, d.mainStory().size() - 1, 100, 2);
  Pos start = d.tableSpan(t).start;
  EXPECT_EQ(start, 200 * 10);
  auto cell = d.cellAt(0, d.cellSpan({t, 57, 1}).start);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->row, 57);
  EXPECT_EQ(cell->cell, 1);
  EXPECT_EQ(d.rowAt(t, d.tableSpan(t).rows[99].rowMark), 99);
}
