// Table members a learner's recorded macro uses beyond what the checks read: the selection of
// columns, the recorder's Sort with its full list of arguments.
#include <array>
#include <functional>

#include "learner_fixture.h"
#include "platform/word/format/document_file.h"

using ole::Late;
using ole::Named;
using ole::Variant;

namespace {

// Helpers shared by the tests below. The using declarations make sel and table1 public, so that
// the lambdas stored in case lists can call them through a TableMembers reference.
class TableMembers : public LearnerTest {
 public:
  using LearnerTest::sel;
  using LearnerTest::table1;
  Late cell(int32_t r, int32_t c) { return table1().call("Cell", {r, c}); }
  void selectCells(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    select(cell(r1, c1)["Range"]["Start"].toLong(), cell(r2, c2)["Range"]["End"].toLong());
  }
  // Gives the text of column 1 from top to bottom, header included, which is how the sort tests
  // see the order of the rows.
  std::vector<std::u16string> firstColumn() {
    std::vector<std::u16string> out;
    for (int32_t r = 1; r <= table1()["Rows"]["Count"].toLong(); ++r) {
      std::u16string s = cell(r, 1)["Range"]["Text"].toString();
      // A cell's Range.Text ends with a two-character end-of-cell mark, which is cut off here; an
      // empty cell thus gives an empty string.
      out.push_back(s.substr(0, s.size() - 2));
    }
    return out;
  }
};

// Row 1 is the header. The three rows under it are in neither rising nor falling order in either
// column, so a sort that does nothing cannot pass.
const std::vector<std::u16string> kCities = {u"Ville",     u"Nombre", u"Manhattan", u"12 984",
                                             u"Hong Kong", u"14781",  u"St Lucia",  u"11548"};
// Two rows of the same number: a sort by it alone keeps their order.
const std::vector<std::u16string> kTied = {u"Ville",     u"Nombre", u"Manhattan", u"12 984",
                                           u"Hong Kong", u"14781",  u"St Lucia",  u"11548",
                                           u"Alger",     u"12984"};

// Selection.SelectColumn takes every column the selection touches.
TEST_F(TableMembers, SelectColumnSelectsEveryColumnTheSelectionTouches) {
  struct Case {
    const char* what;
    // An r2 of 0 stands for an insertion point at the start of cell (r1, c1); otherwise the
    // selection runs from (r1, c1) to (r2, c2).
    int32_t r1, c1, r2, c2;
    int32_t columns;
    int32_t firstColumn;
  };
  const Case cases[] = {
      {"an insertion point in a cell", 2, 2, 0, 0, 1, 2},
      {"two cells of one row", 1, 1, 1, 2, 2, 1},
      {"the last two cells of a row", 3, 2, 3, 3, 2, 2},
      {"a whole row", 2, 1, 2, 3, 3, 1},
  };
  for (const auto& c : cases) {
    table({}, 3, 3);  // a fresh table in place of the last
    if (c.r2 == 0) {
      int32_t at = cell(c.r1, c.c1)["Range"]["Start"].toLong();
      select(at, at);
    } else {
      selectCells(c.r1, c.c1, c.r2, c.c2);
    }
    sel().call("SelectColumn");
    EXPECT_EQ(sel()["Type"].toLong(), 4) << c.what;  // wdSelectionColumn
    EXPECT_EQ(sel()["Columns"]["Count"].toLong(), c.columns) << c.what;
    // The block reaches down all three rows even when the selection was in one: two cells of row 1
    // become two columns, that is 3 * 2 = 6 cells.
    EXPECT_EQ(sel()["Cells"]["Count"].toLong(), 3 * c.columns) << c.what;
    // The first cell of the block tells its left edge, which the counts alone would not: columns 1
    // and 2 count the same as columns 2 and 3.
    EXPECT_EQ(sel()["Cells"].call("Item", {1})["ColumnIndex"].toLong(), c.firstColumn) << c.what;
    // Selecting the column again keeps the block.
    sel().call("SelectColumn");
    EXPECT_EQ(sel()["Columns"]["Count"].toLong(), c.columns) << c.what;
  }
}

TEST_F(TableMembers, WidthsGivenToSelectedColumnsGoToEachOfThem) {
  table({}, 3, 3);
  // Two cells of row 1 are enough, since SelectColumn widens them to the whole of columns 2 and 3.
  selectCells(1, 2, 1, 3);
  sel().call("SelectColumn");
  sel()["Columns"].put("PreferredWidthType", 3);
  sel()["Columns"].put("PreferredWidth", 113.385826f);  // CentimetersToPoints(4)
  // Widths read back in whole twentieths of a point: 113.385826 * 20 is 2267.7, which rounds to
  // 2268, or 113.4 points.
  for (int32_t c : {2, 3})
    EXPECT_EQ(table1()["Columns"].call("Item", {c})["Width"].toSingle(), 113.4f) << c;
  // Column 1 was outside the selection and must not have taken the width.
  EXPECT_NE(table1()["Columns"].call("Item", {1})["Width"].toSingle(), 113.4f);
}

// Table > Sort as the recorder writes it: the second and third keys left empty ("") are no keys,
// the separator, SortColumn False and the language taken as they come.
TEST_F(TableMembers, TheRecordersSortWithEmptyKeys) {
  const std::vector<Named> recorded = {
      {"ExcludeHeader", Variant::boolean(true)},
      {"FieldNumber", u"Colonne 2"},
      {"SortFieldType", 1},
      {"SortOrder", 1},
      {"FieldNumber2", u""},
      {"SortFieldType2", 0},
      {"SortOrder2", 0},
      {"FieldNumber3", u""},
      {"SortFieldType3", 0},
      {"SortOrder3", 0},
      {"Separator", 0},
      {"SortColumn", Variant::boolean(false)},
      {"CaseSensitive", Variant::boolean(false)},
      {"LanguageID", 1036},
  };
  // Falling by number: 14781, then 12984 twice, then 11548. "12 984" and "12984" count as equal,
  // so Manhattan stays ahead of Alger as in the unsorted table.
  const std::vector<std::u16string> sorted = {u"Ville", u"Hong Kong", u"Manhattan", u"Alger",
                                              u"St Lucia"};
  table(kTied, 5, 2);
  // A mere insertion point in a row under the header is enough for the whole table to be sorted.
  select(cell(2, 1)["Range"]["Start"].toLong(), cell(2, 1)["Range"]["Start"].toLong());
  std::vector<ole::Arg> args(recorded.begin(), recorded.end());
  sel().call("Sort", args);
  EXPECT_EQ(firstColumn(), sorted);

  // The table is built again in its first order; otherwise the second sort would start from sorted
  // rows and pass without moving any.
  table(kTied, 5, 2);
  std::vector<ole::Arg> tableArgs;
  // Table.Sort has no Separator or SortColumn argument, so these two are left out; the rest of the
  // recorded list goes to it unchanged.
  for (const auto& n : recorded)
    if (std::string(n.name) != "Separator" && std::string(n.name) != "SortColumn")
      tableArgs.push_back(n);
  table1().call("Sort", tableArgs);
  EXPECT_EQ(firstColumn(), sorted);
  // An empty first key is the first column.
  table1().call("Sort",
                {Named{"ExcludeHeader", Variant::boolean(true)}, Named{"FieldNumber", u""}});
  // With no order given the sort rises, by text. The rows stood in falling order of their numbers
  // before, so this check also needs them to move.
  const std::vector<std::u16string> byName = {u"Ville", u"Alger", u"Hong Kong", u"Manhattan",
                                              u"St Lucia"};
  EXPECT_EQ(firstColumn(), byName);
  // A second key the table does not have is refused.
  EXPECT_EQ(errorOf([&] { table1().call("Sort", {Variant::boolean(true), 1, 0, 0, 3}); }), 5843);
  // Sorting one column's text alone is not done: refused, nothing moves.
  cell(1, 1).call("Select");
  EXPECT_EQ(errorOf([&] {
              sel().call("Sort", {Named{"SortColumn", Variant::boolean(true)}});
            }),
            4198);
  // Neither refused sort may have moved a row, so the order by name still stands.
  EXPECT_EQ(firstColumn(), byName);
}

TEST_F(TableMembers, SelectionSortAscendingAndDescendingKeepTheHeader) {
  table(kCities, 4, 2);
  // The selected cell is in column 2, yet both sorts go by column 1: falling by number, Hong Kong
  // with 14781 would come first instead of St Lucia.
  cell(3, 2).call("Select");
  sel().call("SortDescending");
  EXPECT_EQ(firstColumn(),
            (std::vector<std::u16string>{u"Ville", u"St Lucia", u"Manhattan", u"Hong Kong"}));
  // This is the direction that proves the header is kept: "Ville" sorted as text would come last
  // here, while in falling order it would lead anyway.
  sel().call("SortAscending");
  EXPECT_EQ(firstColumn(),
            (std::vector<std::u16string>{u"Ville", u"Hong Kong", u"Manhattan", u"St Lucia"}));
  // Position 0 lies outside the table, so there is nothing to sort.
  select(0, 0);
  EXPECT_EQ(errorOf([&] { sel().call("SortAscending"); }), 4605);
}

}  // namespace

namespace {

// The parts of a table its style formats: Word 2003's defaults, set, toggled, kept in the file.
TEST_F(TableMembers, TheStylePartsOfATable) {
  struct Case {
    const char* member;
    bool byDefault;
  };
  const Case cases[] = {{"ApplyStyleHeadingRows", true},
                        {"ApplyStyleLastRow", false},
                        {"ApplyStyleFirstColumn", true},
                        {"ApplyStyleLastColumn", false}};
  table({}, 3, 3);
  for (const auto& c : cases) {
    // A True member reads as -1 when taken as a number, and False as 0.
    EXPECT_EQ(table1()[c.member].toLong(), c.byDefault ? -1 : 0) << c.member;
    table1().put(c.member, Variant::boolean(!c.byDefault));
    EXPECT_EQ(table1()[c.member].toLong(), c.byDefault ? 0 : -1) << c.member;
    // The toggle starts from the opposite of the default, set just above, so it must bring the
    // default back; each part thus leaves the loop as it began.
    table1().put(c.member, 9999998);  // wdToggle
    EXPECT_EQ(table1()[c.member].toLong(), c.byDefault ? -1 : 0) << c.member;
  }
  // The last row is off by default, so turning it on gives the saved table one part that a reader
  // falling back on the defaults would get wrong.
  table1().put("ApplyStyleLastRow", Variant::boolean(true));
  auto back = eword::format::deserialize(eword::format::serialize(model()));
  // This refers into the document held by back, which must stay alive until the check below is
  // done.
  const auto& parts = back->table(back->tableAtIndex(0, 0)).styleParts;
  EXPECT_TRUE(parts.headingRows && parts.lastRow && parts.firstColumn && !parts.lastColumn);
}

TEST_F(TableMembers, AutoFormatGivesTheTableTheStyleOfTheFormat) {
  struct Case {
    const char* what;
    std::vector<ole::Arg> args;
    const char16_t* style;
    // Values as the members read them, -1 for on and 0 for off. Parts a call does not name get
    // heading rows and first column on, last row and last column off.
    std::array<int32_t, 4> parts;  // heading rows, last row, first column, last column
  };
  const std::vector<Case> cases = {
      {"wdTableFormatList2", {25}, u"Tableau liste 2", {-1, 0, -1, 0}},
      {"wdTableFormatNone", {0}, u"Tableau Normal", {-1, 0, -1, 0}},
      {"wdTableFormatGrid1 with its parts",
       {Named{"Format", 16}, Named{"ApplyLastRow", Variant::boolean(true)},
        Named{"ApplyFirstColumn", Variant::boolean(false)},
        Named{"AutoFit", Variant::boolean(true)}},
       u"Grille du tableau 1",
       {-1, -1, 0, 0}},
      {"wdTableFormatWeb3, everything applied",
       {42, Variant::boolean(true), Variant::boolean(true), Variant::boolean(true),
        Variant::boolean(true)},
       u"Tableau Web 3",
       {-1, 0, -1, 0}},
  };
  // One table serves all the cases, so each call must replace what the one before left: the Grid1
  // case turns the first column off, and the Web3 case, which does not name it, reads it on again.
  table({}, 3, 3);
  const char* parts[] = {"ApplyStyleHeadingRows", "ApplyStyleLastRow", "ApplyStyleFirstColumn",
                         "ApplyStyleLastColumn"};
  for (const auto& c : cases) {
    table1().call("AutoFormat", c.args);
    EXPECT_EQ(table1()["Style"]["NameLocal"].toString(), c.style) << c.what;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(table1()[parts[i]].toLong(), c.parts[i]) << c.what;
  }
  // A format Word does not have, or one applied without its borders: refused, nothing changes.
  EXPECT_EQ(errorOf([&] { table1().call("AutoFormat", {43}); }), 5843);
  // With 43 refused above and -1 here, both ends are tried: the cases before accept 0 and 42.
  EXPECT_EQ(errorOf([&] { table1().call("AutoFormat", {-1}); }), 5843);
  // Format 25 is accepted in the first case, so the refusal comes from ApplyBorders alone and has
  // another number than a format out of range.
  EXPECT_EQ(errorOf([&] {
              table1().call("AutoFormat",
                            {Named{"Format", 25}, Named{"ApplyBorders", Variant::boolean(false)}});
            }),
            4198);
  // The style is still that of the last case in the list, so none of the three refused calls got
  // as far as setting one.
  EXPECT_EQ(table1()["Style"]["NameLocal"].toString(), u"Tableau Web 3");
}

// One change and one reading of it. The two are apart because many cases write through one member
// and read through another, or write to several cells and read one of them.
struct WidthCase {
  const char* what;
  std::function<void(TableMembers&)> act;
  std::function<Late(TableMembers&)> read;
  ole::Variant expected;
};

TEST_F(TableMembers, WidthsAndIndentsOfCellsAndRows) {
  // Unrounded centimetres in points. They read back in twentieths of a point: 28.346457 * 20 is
  // 566.9, rounded to 567, which is 28.35; the longer one gives 113.4.
  const float k1cm = 28.346457f, k4cm = 113.385826f;
  const std::vector<WidthCase> cases = {
      {"Cell.SetWidth, wdAdjustNone",
       [&](TableMembers& f) {
         f.cell(1, 2).call("SetWidth", {k4cm, 0});
       },
       [](TableMembers& f) { return f.cell(1, 2)["Width"]; }, Variant(113.4f)},
      {"Cell.PreferredWidth", [&](TableMembers& f) { f.cell(2, 1).put("PreferredWidth", k4cm); },
       [](TableMembers& f) { return f.cell(2, 1)["Width"]; }, Variant(113.4f)},
      {"Cell.PreferredWidth reads the width",
       [&](TableMembers& f) { f.cell(2, 1).put("Width", 100); },
       [](TableMembers& f) { return f.cell(2, 1)["PreferredWidth"]; }, Variant(100.0f)},
      {"Cell.PreferredWidthType",
       [&](TableMembers& f) { f.cell(2, 1).put("PreferredWidthType", 3); },
       [](TableMembers& f) { return f.cell(2, 1)["PreferredWidthType"]; }, Variant(int32_t{3})},
      {"Selection.Cells.PreferredWidth",
       [&](TableMembers& f) {
         // Both cells take the width and the second is read. 50.01 * 20 is 1000.2, rounded to
         // 1000, so it reads as 50.
         f.selectCells(3, 1, 3, 2);
         f.sel()["Cells"].put("PreferredWidthType", 3);
         f.sel()["Cells"].put("PreferredWidth", 50.01);
       },
       [](TableMembers& f) { return f.cell(3, 2)["Width"]; }, Variant(50.0f)},
      {"Selection.Cells.SetWidth",
       [&](TableMembers& f) {
         // Here the first of the two cells is read, and the arguments go by name.
         f.selectCells(3, 1, 3, 2);
         f.sel()["Cells"].call("SetWidth", {Named{"ColumnWidth", 60}, Named{"RulerStyle", 0}});
       },
       [](TableMembers& f) { return f.cell(3, 1)["Width"]; }, Variant(60.0f)},
      {"Cells.Width of cells that differ", [&](TableMembers& f) { f.cell(1, 1).put("Width", 70); },
       [](TableMembers& f) { return f.table1()["Rows"].call("Item", {1})["Cells"]["Width"]; },
       Variant(9999999.0f)},
      {"Rows.LeftIndent = CentimetersToPoints(1)",
       [&](TableMembers& f) { f.table1()["Rows"].put("LeftIndent", k1cm); },
       [](TableMembers& f) { return f.table1()["Rows"]["LeftIndent"]; }, Variant(28.35f)},
      {"Rows.SetLeftIndent, wdAdjustNone",
       [&](TableMembers& f) {
         // An indent may be negative. It is set on all the rows and read through the row of one
         // cell, to show that it reached that row.
         f.table1()["Rows"].call("SetLeftIndent", {-5.4, 0});
       },
       [](TableMembers& f) { return f.cell(2, 1)["Range"]["Rows"]["LeftIndent"]; }, Variant(-5.4f)},
      {"Rows.LeftIndent of rows that differ",
       [&](TableMembers& f) { f.cell(1, 1)["Range"]["Rows"].put("LeftIndent", 10); },
       [](TableMembers& f) { return f.table1()["Rows"]["LeftIndent"]; }, Variant(9999999.0f)},
  };
  for (const auto& c : cases) {
    table({}, 3, 3);
    c.act(*this);
    Late v = c.read(*this);
    EXPECT_EQ(v.variant().type(), c.expected.type()) << c.what;
    EXPECT_EQ(v.variant().toDouble(), c.expected.toDouble()) << c.what;
  }
}

TEST_F(TableMembers, WidthsAndIndentsRefuseWhatWordRefuses) {
  table({}, 3, 3);
  const float before = cell(1, 1)["Width"].toSingle();
  struct Refusal {
    const char* what;
    std::function<void()> call;
    int32_t error;
  };
  // Three kinds of refusal: 5843 for a value outside what the member takes, 4198 for a value Word
  // knows that is not carried out here, and 449 for a required argument left out.
  const std::vector<Refusal> refusals = {
      {"a width under 1.5 pt",
       [&] {
         // The least width is 1.5 points and the greatest 1584; this case and the next fall just
         // outside on either side.
         cell(1, 1).call("SetWidth", {1.0, 0});
       },
       5843},
      {"a width over 1584 pt", [&] { cell(1, 1).put("PreferredWidth", 1600); }, 5843},
      {"RulerStyle wdAdjustProportional",
       [&] {
         cell(1, 1).call("SetWidth", {100, 1});
       },
       4198},
      {"RulerStyle 4",
       [&] {
         cell(1, 1).call("SetWidth", {100, 4});
       },
       5843},
      {"RulerStyle left out", [&] { cell(1, 1).call("SetWidth", {100}); }, 449},
      {"a column's RulerStyle wdAdjustSameWidth",
       [&] {
         table1()["Columns"].call("Item", {1}).call("SetWidth", {100, 3});
       },
       4198},
      {"PreferredWidthType 4", [&] { cell(1, 1).put("PreferredWidthType", 4); }, 5843},
      {"a cell collection's PreferredWidthType 0",
       [&] { table1()["Range"]["Cells"].put("PreferredWidthType", 0); }, 5843},
      {"an indent of 1600 pt", [&] { table1()["Rows"].put("LeftIndent", 1600); }, 5843},
      {"SetLeftIndent wdAdjustFirstColumn",
       [&] {
         table1()["Rows"].call("SetLeftIndent", {10, 2});
       },
       4198},
  };
  for (const auto& r : refusals) {
    EXPECT_EQ(errorOf(r.call), r.error) << r.what;
    // The refused widths are aimed at cell (1, 1) or at sets that contain it, so its width and the
    // rows' indent show whether anything was applied before the error.
    EXPECT_EQ(cell(1, 1)["Width"].toSingle(), before) << r.what;
    EXPECT_EQ(table1()["Rows"]["LeftIndent"].toSingle(), 0.0f) << r.what;
  }
}

}  // namespace

namespace {

// The borders of a set of cells as Word's WdBorderType names them: the outer sides are those of
// the set's edge, the inside ones lie between two cells of the set.
TEST_F(TableMembers, BordersOfASetOfCells) {
  struct Case {
    const char* what;
    int32_t type;                      // the border set on the whole table
    std::vector<const char*> lined;    // "row,cell:side" that then show a line
    std::vector<const char*> unlined;  // and some that do not
  };
  const std::vector<Case> cases = {
      {"wdBorderTop: the top row only", -1, {"1,1:-1", "1,3:-1"}, {"2,1:-1", "1,1:-3"}},
      {"wdBorderBottom", -3, {"3,2:-3"}, {"2,2:-3", "3,2:-1"}},
      {"wdBorderLeft", -2, {"1,1:-2", "3,1:-2"}, {"1,2:-2"}},
      {"wdBorderRight", -4, {"2,3:-4"}, {"2,2:-4", "2,3:-2"}},
      {"wdBorderHorizontal: between the rows, seen from both cells",
       -5,
       {"1,1:-3", "2,1:-1", "2,3:-3", "3,3:-1"},
       {"1,1:-1", "3,1:-3", "2,2:-2"}},
      {"wdBorderVertical: between the columns",
       -6,
       {"1,1:-4", "1,2:-2", "3,2:-4"},
       {"1,1:-2", "1,3:-4", "2,2:-1"}},
      {"wdBorderDiagonalDown", -7, {"1,1:-7", "3,3:-7"}, {"1,1:-8", "1,1:-1"}},
      {"wdBorderDiagonalUp", -8, {"2,2:-8"}, {"2,2:-7"}},
  };
  // Reads "row,cell:side" by fixed places, so row and cell must be single digits: "2,3:-4" gives
  // row 2, cell 3 and, from the digit after the minus sign, side -4.
  auto side = [&](const char* at) {
    int32_t r = at[0] - '0', c = at[2] - '0';
    int32_t t = -std::atoi(at + 5);
    return cell(r, c)["Borders"].call("Item", {t});
  };
  for (const auto& c : cases) {
    // A fresh table for each case, or the lines of the case before would show among the sides that
    // must have none.
    table({}, 3, 3);
    table1()["Borders"].call("Item", {c.type}).put("LineStyle", 1);
    // The table must read back the border it was given, beside what its single cells show.
    EXPECT_EQ(table1()["Borders"].call("Item", {c.type})["LineStyle"].toLong(), 1) << c.what;
    for (const char* at : c.lined) EXPECT_EQ(side(at)["LineStyle"].toLong(), 1) << c.what << at;
    for (const char* at : c.unlined) EXPECT_EQ(side(at)["LineStyle"].toLong(), 0) << c.what << at;
  }
  // One row has nothing inside it between rows: it reads no line and takes none.
  table({}, 3, 3);
  // The row is a set of its own: its cells have neighbours below in the table, but none within the
  // set.
  Late row = cell(1, 1)["Range"]["Rows"].call("Item", {1});
  row["Borders"].call("Item", {-5}).put("LineStyle", 1);
  EXPECT_EQ(row["Borders"].call("Item", {-5})["LineStyle"].toLong(), 0);
  // The line must not have gone to the row's bottom side instead, which is the nearest border
  // between two rows.
  EXPECT_EQ(cell(1, 1)["Borders"].call("Item", {-3})["LineStyle"].toLong(), 0);
}

// The recorder's Borders and Shading dialog: the lines take Options' default border, the inside
// and diagonal borders are taken away, no shadow.
TEST_F(TableMembers, TheRecordersBordersDialog) {
  table({}, 3, 3);
  Late options = app()["Options"];
  EXPECT_EQ(options["DefaultBorderLineStyle"].toLong(), 1);
  EXPECT_EQ(options["DefaultBorderLineWidth"].toLong(), 4);
  EXPECT_EQ(options["DefaultBorderColor"].toLong(), -16777216);
  // The defaults are changed before any line is drawn, so a line with width 24 and colour 255 can
  // only have taken them from Options.
  options.put("DefaultBorderLineWidth", 24);
  options.put("DefaultBorderColor", 255);
  cell(1, 1).call("Select");
  sel().call("SelectRow");
  Late top = sel()["Borders"].call("Item", {-1});
  // LineStyle is the one property given; width and colour must follow by themselves.
  top.put("LineStyle", options["DefaultBorderLineStyle"].variant());
  EXPECT_EQ(top["LineWidth"].toLong(), 24);  // a new line is the default one
  EXPECT_EQ(top["Color"].toLong(), 255);
  for (int32_t t : {-5, -6, -7, -8}) sel()["Borders"].call("Item", {t}).put("LineStyle", 0);
  sel()["Borders"].put("Shadow", Variant::boolean(false));
  EXPECT_EQ(sel()["Borders"]["Shadow"].toLong(), 0);
  // The top border was set on the selected row, so a cell other than the one first selected must
  // have it too.
  EXPECT_EQ(cell(1, 2)["Borders"].call("Item", {-1})["LineWidth"].toLong(), 24);
  // The right side of cell (1, 1) is the inside vertical border of the row, one of those just
  // taken away.
  EXPECT_EQ(cell(1, 1)["Borders"].call("Item", {-4})["LineStyle"].toLong(), 0);
  // Enable: every outer and inside border of the set, True the default line, False none.
  table1()["Borders"].put("Enable", Variant::boolean(true));
  EXPECT_EQ(table1()["Borders"]["Enable"].toLong(), -1);
  // The left side of the middle cell lies inside the table, so this shows that Enable reaches the
  // inside borders; the next check shows that it leaves the diagonals out.
  EXPECT_EQ(cell(2, 2)["Borders"].call("Item", {-2})["LineWidth"].toLong(), 24);
  EXPECT_EQ(cell(2, 2)["Borders"].call("Item", {-7})["LineStyle"].toLong(), 0);
  // Enable also takes a line style in place of True or False, and that style then replaces the
  // default one.
  table1()["Borders"].put("Enable", 7);  // wdLineStyleDouble
  EXPECT_EQ(cell(3, 3)["Borders"].call("Item", {-3})["LineStyle"].toLong(), 7);
  table1()["Borders"].put("Enable", Variant::boolean(false));
  EXPECT_EQ(table1()["Borders"]["Enable"].toLong(), 0);
  // What Word refuses, and a shadow this Word does not draw.
  EXPECT_EQ(errorOf([&] { options.put("DefaultBorderLineWidth", 5); }), 4120);
  EXPECT_EQ(errorOf([&] { options.put("DefaultBorderLineStyle", 25); }), 5843);
  EXPECT_EQ(errorOf([&] { table1()["Borders"].put("Enable", 25); }), 5843);
  // Shadow is refused for True alone; False was accepted above, as there is nothing to draw for
  // it.
  EXPECT_EQ(errorOf([&] { table1()["Borders"].put("Shadow", Variant::boolean(true)); }), 4198);
  EXPECT_EQ(options["DefaultBorderLineWidth"].toLong(), 24);
}

}  // namespace

namespace {

// ColorIndex members read and write the colours Word keeps through its palette of sixteen.
TEST_F(TableMembers, ColourIndexesAreThePalettesColours) {
  struct Case {
    int32_t index;
    // Colours hold red in the lowest byte, then green, then blue: 255 is pure red, 65535 red with
    // green, that is yellow, and 16711680 pure blue. Index 0 is the automatic colour, which has no
    // such bytes.
    int32_t color;
  };
  const Case palette[] = {{0, -16777216}, {1, 0},        {2, 16711680}, {6, 255},
                          {7, 65535},     {8, 16777215}, {11, 32768},   {16, 12632256}};
  table({u"a", u"b"}, 1, 2);
  // These three objects are kept through the whole loop, so each must go on reading and writing
  // its own cell, text or border after every change.
  Late shading = cell(1, 1)["Shading"];
  Late font = cell(1, 2)["Range"]["Font"];
  Late border = cell(1, 1)["Borders"].call("Item", {-3});
  for (const auto& c : palette) {
    shading.put("BackgroundPatternColorIndex", c.index);
    EXPECT_EQ(shading["BackgroundPatternColor"].toLong(), c.color) << c.index;
    // The index is worked back from the colour, so the pair must match in both directions.
    EXPECT_EQ(shading["BackgroundPatternColorIndex"].toLong(), c.index) << c.index;
    shading.put("ForegroundPatternColorIndex", c.index);
    EXPECT_EQ(shading["ForegroundPatternColor"].toLong(), c.color) << c.index;
    font.put("ColorIndex", c.index);
    EXPECT_EQ(font["Color"].toLong(), c.color) << c.index;
    EXPECT_EQ(font["ColorIndex"].toLong(), c.index) << c.index;
    border.put("ColorIndex", c.index);
    EXPECT_EQ(border["Color"].toLong(), c.color) << c.index;
  }
  // A colour outside the palette has no index; an index outside it is refused.
  font.put("Color", 0x123456);
  // 0x123456 is none of the palette's colours, and the index then reads as undefined.
  EXPECT_EQ(font["ColorIndex"].toLong(), 9999999);
  // One below the range, one above it, and the undefined value itself, which can be read but not
  // written.
  for (int32_t bad : {-1, 17, 9999999}) {
    EXPECT_EQ(errorOf([&] { font.put("ColorIndex", bad); }), 5843) << bad;
    EXPECT_EQ(errorOf([&] { shading.put("BackgroundPatternColorIndex", bad); }), 5843) << bad;
  }
  // The refused indexes must leave the colour that was set before them.
  EXPECT_EQ(font["Color"].toLong(), 0x123456);
}

TEST_F(TableMembers, DocumentStylesAndTheStyleOfARange) {
  table({u"a", u"b"}, 1, 2);
  Late styles = app()["ActiveDocument"]["Styles"];
  EXPECT_GT(styles["Count"].toLong(), 40);
  EXPECT_EQ(styles.call("Item", {1})["NameLocal"].toString(), u"Tableau Normal");
  // Names are found whatever their case, and the style gives its own spelling back.
  EXPECT_EQ(styles.call("Item", {u"titre 1"})["NameLocal"].toString(), u"Titre 1");
  EXPECT_EQ(errorOf([&] { styles.call("Item", {u"Sans titre"}); }), 5941);
  // Items count from 1, so 0 is refused with the same number as a name that does not exist.
  EXPECT_EQ(errorOf([&] { styles.call("Item", {0}); }), 5941);
  // A table takes a style given as a Style object, as the recorder writes it.
  table1().put("Style", styles.call("Item", {u"Tableau liste 2"}).variant());
  EXPECT_EQ(table1()["Style"]["NameLocal"].toString(), u"Tableau liste 2");
  // A paragraph style on the paragraphs of a range; the selection's through its range.
  Late first = range(0, 2);
  EXPECT_EQ(first["Style"]["NameLocal"].toString(), u"Normal");
  first.put("Style", u"Titre 1");
  EXPECT_EQ(first["Style"]["NameLocal"].toString(), u"Titre 1");
  select(0, 0);
  // The insertion point is in the paragraph that was just styled through the range, so both must
  // read the same style.
  EXPECT_EQ(sel()["Style"]["NameLocal"].toString(), u"Titre 1");
  sel().put("Style", styles.call("Item", {u"Titre 2"}).variant());
  // The range object made earlier sees the change made through the selection, since both stand on
  // the same paragraph.
  EXPECT_EQ(first["Style"]["NameLocal"].toString(), u"Titre 2");
  EXPECT_TRUE(content()["Style"].variant().isEmpty());  // paragraphs of different styles
  // A table style given to a range in a table goes to the table; outside any table: 4198.
  cell(1, 1)["Range"].put("Style", u"Grille du tableau");
  // The cell's range was given the style, but the table is what carries it and replaces the one
  // set before.
  EXPECT_EQ(table1()["Style"]["NameLocal"].toString(), u"Grille du tableau");
  EXPECT_EQ(errorOf([&] { first.put("Style", u"Grille du tableau"); }), 4198);
  // A name that matches no style gives 5834 when assigned, not the 5941 that looking it up in
  // Styles gives.
  EXPECT_EQ(errorOf([&] { first.put("Style", u"Pas un style"); }), 5834);
  // The style is kept in the file.
  auto back = eword::format::deserialize(eword::format::serialize(model()));
  const auto& st = back->story(0);
  // A paragraph's format is reached through its mark: the first mark of the story belongs to the
  // first paragraph, whose last accepted style was "Titre 2".
  EXPECT_EQ(back->paraFormat(st.at(st.layout().marks[0]).para).style, u"Titre 2");
}

}  // namespace
