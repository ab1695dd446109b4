#include "learner_fixture.h"

using ole::Late;
using ole::Variant;

namespace {
struct MoveCase {
  const char* name;
  int32_t start, end;
  const char* member;
  std::vector<ole::Arg> args;
  int32_t selStart, selEnd;
  int32_t returned;
};
}  // namespace

// "Un deux. Trois\rQuatre cinq\r": paragraphs at 0 and 15, the story 27 positions long.
TEST_F(LearnerTest, MovesCountUnitsAsWordCountsThem) {
  const std::vector<MoveCase> cases = {
      {"right a character", 0, 0, "MoveRight", {}, 1, 1, 1},
      {"right collapses a selection", 0, 5, "MoveRight", {}, 5, 5, 1},
      {"right 3 characters from a selection", 0, 5, "MoveRight", {1, 3}, 7, 7, 3},
      {"left collapses to the start", 3, 6, "MoveLeft", {}, 3, 3, 1},
      {"left at the start", 0, 0, "MoveLeft", {}, 0, 0, 0},
      {"right a word", 0, 0, "MoveRight", {2}, 3, 3, 1},
      {"right two words: punctuation is a word", 0, 0, "MoveRight", {2, 2}, 7, 7, 2},
      {"left a word from its middle", 5, 5, "MoveLeft", {2}, 3, 3, 1},
      {"right stops before the last mark", 25, 25, "MoveRight", {1, 5}, 26, 26, 1},
      {"negative count goes the other way", 5, 5, "MoveRight", {1, -2}, 3, 3, 2},
      {"extend right", 0, 0, "MoveRight", {1, 3, 1}, 0, 3, 3},
      {"extend a word", 0, 0, "MoveRight", {2, 1, 1}, 0, 3, 1},
      {"extend left from a point", 5, 5, "MoveLeft", {1, 2, 1}, 3, 5, 2},
      {"down a paragraph", 3, 3, "MoveDown", {4}, 15, 15, 1},
      {"down a line keeps the column", 3, 3, "MoveDown", {}, 18, 18, 1},
      {"down past the last paragraph", 18, 18, "MoveDown", {5, 3}, 18, 18, 0},
      {"up a paragraph from its middle", 18, 18, "MoveUp", {4}, 15, 15, 1},
      {"down two paragraphs extended", 0, 0, "MoveDown", {4, 2, 1}, 0, 27, 2},
      {"up a line", 20, 20, "MoveUp", {5}, 5, 5, 1},
      {"end of the line", 2, 2, "EndKey", {}, 14, 14, 12},
      {"end of the story, extended", 2, 2, "EndKey", {6, 1}, 2, 26, 24},
      {"home of the line", 20, 22, "HomeKey", {}, 15, 15, 5},
      {"home of the story, extended", 20, 22, "HomeKey", {6, 1}, 0, 22, 20},
      {"collapse to the end", 2, 5, "Collapse", {0}, 5, 5, 0},
      {"collapse to the start", 2, 5, "Collapse", {}, 2, 2, 0},
      {"expand to the word", 4, 4, "Expand", {}, 3, 7, 4},
      {"expand to the sentence", 10, 10, "Expand", {3}, 9, 15, 6},
      {"expand to the paragraph", 17, 19, "Expand", {4}, 15, 27, 10},
      {"whole story", 4, 4, "WholeStory", {}, 0, 27, 0},
      {"move the start by a word", 0, 5, "MoveStart", {2}, 3, 5, 1},
      {"move the end back by two", 0, 5, "MoveEnd", {1, -2}, 0, 3, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    content().put("Text", Variant(u"Un deux. Trois\rQuatre cinq"));
    select(c.start, c.end);
    Late r = sel().call(c.member, c.args);
    EXPECT_EQ(selStart(), c.selStart);
    EXPECT_EQ(selEnd(), c.selEnd);
    if (std::string(c.member) != "Collapse" && std::string(c.member) != "WholeStory") {
      EXPECT_EQ(r.toLong(), c.returned);
    }
  }
}

TEST_F(LearnerTest, UnitsAMoveDoesNotTakeAreBadParameters) {
  content().put("Text", Variant(u"abc"));
  EXPECT_EQ(errorOf([&] { sel().call("MoveRight", {5}); }), 4120);  // wdLine sideways
  EXPECT_EQ(errorOf([&] { sel().call("MoveDown", {1}); }), 4120);   // wdCharacter up and down
  EXPECT_EQ(errorOf([&] { sel().call("EndKey", {12}); }), 4120);    // wdCell
  EXPECT_EQ(errorOf([&] { sel().call("MoveDown", {12}); }), 4120);  // wdCell up and down
}

TEST_F(LearnerTest, TabThroughCellsSelectsTheirTextAndAddsARowAfterTheLast) {
  Late t = table({u"a", u"bb", u"c", u"", u"e", u"f"});
  t.call("Cell", {1, 1}).call("Select");
  EXPECT_EQ(sel().call("MoveRight", {12}).toLong(), 1);
  EXPECT_EQ(sel()["Text"].toString(), u"bb");  // the text, not the end-of-cell mark
  sel().call("MoveRight", {12, 2});
  EXPECT_EQ(sel()["Text"].toString(), u"");  // an empty cell: an insertion point
  EXPECT_EQ(sel().call("Information", {13}).toLong(), 2);
  EXPECT_EQ(sel().call("Information", {16}).toLong(), 2);
  EXPECT_EQ(sel().call("MoveLeft", {12, 5}).toLong(), 3);  // stops at the first cell
  EXPECT_EQ(sel()["Text"].toString(), u"a");
  t.call("Cell", {3, 2}).call("Select");
  sel().call("MoveRight", {12});
  EXPECT_EQ(t["Rows"]["Count"].toLong(), 4);
  EXPECT_EQ(sel().call("Information", {13}).toLong(), 4);
  EXPECT_EQ(sel().call("Information", {16}).toLong(), 1);
  // Up and down a line go to the cell above and below; home and end of the row to its cells.
  t.call("Cell", {1, 2})["Range"].call("Select");
  sel().call("Collapse");
  sel().call("MoveDown");
  EXPECT_EQ(sel().call("Information", {13}).toLong(), 2);
  EXPECT_EQ(sel().call("Information", {16}).toLong(), 2);
  sel().call("HomeKey", {10});
  EXPECT_EQ(sel().call("Information", {16}).toLong(), 1);
  sel().call("EndKey", {9});
  EXPECT_EQ(sel().call("Information", {13}).toLong(), 4);
  // Tab outside a table does nothing.
  select(0, 0);
  EXPECT_EQ(sel().call("MoveRight", {12}).toLong(), 0);
}

TEST_F(LearnerTest, GoToFindsBookmarksTablesAndLines) {
  Late t = table({u"a"});
  bookmarks().call("Add", {u"e01", range(1, 3).variant()});
  Late r = sel().call("GoTo", {ole::Named{"What", -1}, ole::Named{"Name", u"E01"}});
  EXPECT_EQ(selStart(), 1);
  EXPECT_EQ(selEnd(), 3);
  EXPECT_EQ(r["Start"].toLong(), 1);
  EXPECT_EQ(errorOf([&] { sel().call("GoTo", {-1, ole::missing, ole::missing, u"nope"}); }), 5941);
  sel().call("GoTo", {2, 1, 1});  // wdGoToTable, wdGoToAbsolute, 1
  EXPECT_EQ(selStart(), t["Range"]["Start"].toLong());
  sel().call("GoTo", {3, 1, 1});  // wdGoToLine 1
  EXPECT_EQ(selStart(), 0);
  EXPECT_EQ(errorOf([&] { sel().call("GoTo", {8}); }), 4120);  // graphics
}

// Shift held while moving by cells: the cells from the anchor's to the one reached are selected
// whole, the selection does not jump, and no row is added at the end of the table.
TEST_F(LearnerTest, ExtendingByCellsSelectsTheCellsBetween) {
  struct Case {
    const char* name;
    int fromRow, fromCol;  // an insertion point in this cell
    const char* member;
    int32_t count;
    int firstRow, firstCol, lastRow, lastCol;  // the cells selected (Information 13/16, 14/17)
    int32_t returned;
  };
  const std::vector<Case> cases = {
      {"right one cell", 1, 1, "MoveRight", 1, 1, 1, 1, 2, 1},
      {"right into the next row", 1, 2, "MoveRight", 1, 1, 2, 2, 1, 1},
      {"right past the last cell stops", 3, 1, "MoveRight", 5, 3, 1, 3, 2, 1},
      {"left one cell", 2, 2, "MoveLeft", 1, 2, 1, 2, 2, 1},
      {"left before the first cell stops", 1, 2, "MoveLeft", 4, 1, 1, 1, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Late t = table({u"a", u"b", u"c", u"d", u"e", u"f"});
    Late cell = t.call("Cell", {c.fromRow, c.fromCol})["Range"];
    select(cell["Start"].toLong(), cell["Start"].toLong());
    EXPECT_EQ(sel()
                  .call(c.member, {ole::Named{"Unit", 12}, ole::Named{"Extend", 1},
                                   ole::Named{"Count", c.count}})
                  .toLong(),
              c.returned);
    EXPECT_EQ(t["Rows"]["Count"].toLong(), 3);
    EXPECT_EQ(sel().call("Information", {13}).toLong(), c.firstRow);
    EXPECT_EQ(sel().call("Information", {16}).toLong(), c.firstCol);
    EXPECT_EQ(sel().call("Information", {14}).toLong(), c.lastRow);
    EXPECT_EQ(sel().call("Information", {17}).toLong(), c.lastCol);
  }
  // Extending twice goes on from the cell reached; back again shrinks toward the anchor.
  Late t = table({u"a", u"b", u"c", u"d", u"e", u"f"});
  t.call("Cell", {1, 1})["Range"].call("Select");
  sel().call("Collapse");
  sel().call("MoveRight", {12, 2, 1});
  EXPECT_EQ(sel().call("Information", {14}).toLong(), 2);
  sel().call("MoveLeft", {12, 1, 1});
  EXPECT_EQ(sel().call("Information", {14}).toLong(), 1);
  EXPECT_EQ(sel().call("Information", {17}).toLong(), 2);
}

// Insert Table at the insertion point leaves it in the first cell, so that what is typed next
// and Tab fill the table as the recorder's macro does; a table added elsewhere leaves the
// selection alone.
TEST_F(LearnerTest, ATableAddedAtTheSelectionTakesTheInsertionPoint) {
  content().put("Text", Variant(u"Avant"));
  select(5, 5);
  Late t = tables().call("Add", {ole::Named{"Range", sel()["Range"].variant()},
                                 ole::Named{"NumRows", 2}, ole::Named{"NumColumns", 2}});
  for (const char16_t* s : {u"a", u"b", u"c"}) {
    sel().call("TypeText", {ole::Named{"Text", s}});
    sel().call("MoveRight", {ole::Named{"Unit", 12}});
  }
  sel().call("TypeText", {u"d"});
  EXPECT_EQ(t["Rows"]["Count"].toLong(), 2);
  EXPECT_EQ(t.call("Cell", {1, 1})["Range"]["Text"].toString(), u"a\r\a");
  EXPECT_EQ(t.call("Cell", {1, 2})["Range"]["Text"].toString(), u"b\r\a");
  EXPECT_EQ(t.call("Cell", {2, 1})["Range"]["Text"].toString(), u"c\r\a");
  EXPECT_EQ(t.call("Cell", {2, 2})["Range"]["Text"].toString(), u"d\r\a");
  EXPECT_EQ(sel()["Tables"].call("Item", {1})["Range"]["Start"].toLong(),
            t["Range"]["Start"].toLong());

  select(0, 2);
  int32_t end = content()["End"].toLong() - 1;
  tables().call("Add", {range(end, end).variant(), 1, 1});
  EXPECT_EQ(selStart(), 0);
  EXPECT_EQ(selEnd(), 2);
}

TEST_F(LearnerTest, GoToABookmarkSelectsItAndTheDialogsSettingsHold) {
  content().put("Text", Variant(u"Un deux trois"));
  bookmarks().call("Add", {u"e01", range(3, 7).variant()});
  select(10, 10);
  sel().call("GoTo", {ole::Named{"What", -1}, ole::Named{"Name", u"e01"}});
  EXPECT_EQ(sel()["Text"].toString(), u"deux");
  // MoveLeft of a selection first collapses it to its start.
  EXPECT_EQ(sel().call("MoveLeft", {ole::Named{"Unit", 1}, ole::Named{"Count", 2}}).toLong(), 2);
  EXPECT_EQ(selStart(), 2);
  EXPECT_EQ(selEnd(), 2);
  bookmarks().put("DefaultSorting", Variant(1));
  bookmarks().put("ShowHidden", Variant::boolean(true));
  EXPECT_EQ(bookmarks()["DefaultSorting"].toLong(), 1);
  EXPECT_TRUE(bookmarks()["ShowHidden"].toBool());
  EXPECT_EQ(errorOf([&] { bookmarks().put("DefaultSorting", Variant(2)); }), 5843);
}
