// Table > Delete > Cells and Table > Insert > Cells, by Cell.Delete, Cells.Delete and
// Selection.InsertCells with each way of shifting the cells that Word offers.
#include <functional>

#include "learner_fixture.h"

using ole::Late;
using ole::Named;
using ole::Variant;

namespace {

// Cell (r, c), counted from 1, holds entry 3 * (r - 1) + (c - 1): cell (2, 2), where many of the
// cases act, is entry 4, "e".
const std::vector<std::u16string> kLetters = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i"};

// A 3 x 3 table "a" to "i" row by row.
class TableCells : public LearnerTest {
 public:
  Late grid() { return table(kLetters, 3, 3); }
  Late t() { return table1(); }
  // Looks the cell up anew at every call, so after a shift it gives the cell that now stands at
  // that place, not the one that stood there before.
  Late cell(int32_t r, int32_t c) { return t().call("Cell", {r, c}); }
  // Selects the cells from (r1, c1) to (r2, c2) in story order.
  void selectCells(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    // The first cell must come before the second in the text, but its column may be the greater
    // one, as in (2, 3) to (3, 1).
    select(cell(r1, c1)["Range"]["Start"].toLong(), cell(r2, c2)["Range"]["End"].toLong());
  }
  // Each row as its cells' texts joined by "|".
  std::vector<std::u16string> rows() {
    // Reads the model itself and takes each row's own cell count, so rows left with unequal
    // lengths by a shift show as they are.
    auto& d = model();
    const auto& tb = d.table(d.tableAtIndex(0, 0));
    std::vector<std::u16string> out;
    for (size_t r = 0; r < tb.rows.size(); ++r) {
      std::u16string line;
      for (size_t c = 0; c < tb.rows[r].cells.size(); ++c) {
        // The text stops before the cell's mark, so an empty cell adds nothing between its bars:
        // "d||f" is three cells with the middle one empty, "d|f" is two cells.
        auto span = d.cellSpan({tb.id, static_cast<int>(r), static_cast<int>(c)});
        if (c) line += u"|";
        line += d.text(tb.story, span.start, span.mark, false);
      }
      out.push_back(line);
    }
    return out;
  }
  using LearnerTest::sel;
};

struct Case {
  const char* what;
  // Takes the fixture as an argument because the cases are built before any fixture exists.
  std::function<void(TableCells&)> act;
  std::vector<std::u16string> rows;
};

// GoogleTest finds this through the namespace of Case, so it must stay beside the struct; without
// it a failure would print the struct's bytes instead of its name.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class ShiftCells : public TableCells, public ::testing::WithParamInterface<Case> {};

TEST_P(ShiftCells, MoveTheCellsAsWordDoes) {
  grid();
  GetParam().act(*this);
  EXPECT_EQ(rows(), GetParam().rows) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    DeleteAndInsert, ShiftCells,
    ::testing::Values(
        Case{"Cell.Delete, ShiftCells omitted: shift left",
             [](TableCells& f) { f.cell(2, 2).call("Delete"); },
             {u"a|b|c", u"d|f", u"g|h|i"}},
        Case{"Cell.Delete wdDeleteCellsShiftLeft",
             [](TableCells& f) { f.cell(2, 2).call("Delete", {0}); },
             {u"a|b|c", u"d|f", u"g|h|i"}},
        Case{"Cell.Delete wdDeleteCellsShiftUp: the rows stay, the bottom cell is emptied",
             [](TableCells& f) { f.cell(2, 2).call("Delete", {1}); },
             {u"a|b|c", u"d|h|f", u"g||i"}},
        Case{"Cell.Delete wdDeleteCellsEntireRow",
             [](TableCells& f) {
               f.cell(2, 2).call("Delete", {Named{"ShiftCells", 2}});
             },
             {u"a|b|c", u"g|h|i"}},
        Case{"Cell.Delete wdDeleteCellsEntireColumn",
             [](TableCells& f) { f.cell(2, 2).call("Delete", {3}); },
             {u"a|c", u"d|f", u"g|i"}},
        Case{"Selection.Cells.Delete wdDeleteCellsShiftUp over two cells of a row",
             [](TableCells& f) {
               // "d" and "e" go, "g" and "h" rise into their places and leave two empty cells in
               // row 3; column 3 is not touched.
               f.selectCells(2, 1, 2, 2);
               f.sel()["Cells"].call("Delete", {Named{"ShiftCells", 1}});
             },
             {u"a|b|c", u"g|h|f", u"||i"}},
        Case{"Selection.Cells.Delete wdDeleteCellsShiftLeft over a selected column",
             [](TableCells& f) {
               // Each row loses its last cell, so nothing is left to shift and the result is that
               // of deleting the column.
               f.t()["Columns"].call("Item", {3}).call("Select");
               f.sel()["Cells"].call("Delete", {0});
             },
             {u"a|b", u"d|e", u"g|h"}},
        Case{"Selection.InsertCells wdInsertCellsShiftRight",
             [](TableCells& f) {
               f.cell(2, 2).call("Select");
               f.sel().call("InsertCells", {Named{"ShiftCells", 0}});
             },
             {u"a|b|c", u"d||e|f", u"g|h|i"}},
        Case{"Selection.InsertCells wdInsertCellsShiftRight over two cells: both before them",
             [](TableCells& f) {
               // The two new cells stand together before "b", not one before each selected cell,
               // and row 1 grows to five cells.
               f.selectCells(1, 2, 1, 3);
               f.sel().call("InsertCells", {0});
             },
             {u"a|||b|c", u"d|e|f", u"g|h|i"}},
        Case{"Selection.InsertCells wdInsertCellsShiftDown: a row added at the end",
             [](TableCells& f) {
               // "e" drops to row 3 and pushes "h" into a fourth row, whose other two cells are
               // empty.
               f.cell(2, 2).call("Select");
               f.sel().call("InsertCells", {1});
             },
             {u"a|b|c", u"d||f", u"g|e|i", u"|h|"}},
        Case{"Selection.InsertCells, ShiftCells omitted: shift down",
             [](TableCells& f) {
               f.cell(1, 1).call("Select");
               f.sel().call("InsertCells");
             },
             {u"|b|c", u"a|e|f", u"d|h|i", u"g||"}},
        Case{"Selection.InsertCells wdInsertCellsEntireRow: rows above",
             [](TableCells& f) {
               // From "f" in row 2 to "g" in row 3 the selection touches two rows, so two empty
               // rows come in above row 2.
               f.selectCells(2, 3, 3, 1);
               f.sel().call("InsertCells", {2});
             },
             {u"a|b|c", u"||", u"||", u"d|e|f", u"g|h|i"}},
        Case{"Selection.InsertCells wdInsertCellsEntireColumn: a column to the left",
             [](TableCells& f) {
               f.cell(3, 2).call("Select");
               f.sel().call("InsertCells", {3});
             },
             {u"a||b|c", u"d||e|f", u"g||h|i"}}));

TEST_F(TableCells, InsertedCellsAreSelected) {
  grid();
  cell(2, 2).call("Select");
  sel().call("InsertCells", {0});
  EXPECT_EQ(sel()["Cells"]["Count"].toLong(), 1);
  // The lookup now finds the inserted cell, "e" having moved to (2, 3); the text typed next must
  // land in the new cell and leave "e" alone.
  EXPECT_EQ(selStart(), cell(2, 2)["Range"]["Start"].toLong());
  sel().call("TypeText", {u"x"});
  EXPECT_EQ(rows()[1], u"d|x|e|f");
}

TEST_F(TableCells, WhatWordRefusesLeavesTheTableAsItWas) {
  grid();
  const std::vector<std::u16string> whole = rows();
  struct Refusal {
    const char* what;
    std::function<void()> call;
    int32_t error;
  };
  // The calls are only stored here. The loop makes them in turn on the same table, so a change
  // left by one would also show in the comparisons after it.
  const std::vector<Refusal> refusals = {
      {"Cell.Delete 7", [&] { cell(2, 2).call("Delete", {7}); }, 5843},
      {"Cell.Delete -1", [&] { cell(2, 2).call("Delete", {-1}); }, 5843},
      {"Cells.Delete 4", [&] { t()["Rows"].call("Item", {1})["Cells"].call("Delete", {4}); }, 5843},
      {"Selection.InsertCells 4",
       [&] {
         cell(1, 1).call("Select");
         sel().call("InsertCells", {4});
       },
       5843},
      {"Selection.InsertCells outside the table",
       [&] {
         select(0, 0);
         sel().call("InsertCells", {0});
       },
       4605},
  };
  for (const auto& r : refusals) {
    EXPECT_EQ(errorOf(r.call), r.error) << r.what;
    EXPECT_EQ(rows(), whole) << r.what;
  }
  // Cells do not move up or down through a cell merged across rows.
  cell(1, 1).call("Merge", {cell(2, 1).variant()});
  // The merge itself changes the rows, so the last comparison needs this second copy and not the
  // first.
  const std::vector<std::u16string> merged = rows();
  // Cell (1, 2) is not part of the merge; a merged cell elsewhere in the rows is enough for the
  // refusal.
  EXPECT_EQ(errorOf([&] { cell(1, 2).call("Delete", {1}); }), 4198);
  cell(1, 2).call("Select");
  EXPECT_EQ(errorOf([&] { sel().call("InsertCells", {1}); }), 4198);
  EXPECT_EQ(rows(), merged);
}

}  // namespace
