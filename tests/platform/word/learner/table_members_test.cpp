// Table members a learner's recorded macro uses beyond what the checks read: the selection of
// columns, the recorder's Sort with its full list of arguments.
#include "learner_fixture.h"

using ole::Late;
using ole::Named;
using ole::Variant;

namespace {

class TableMembers : public LearnerTest {
 public:
  using LearnerTest::sel;
  Late cell(int32_t r, int32_t c) { return table1().call("Cell", {r, c}); }
  void selectCells(int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    select(cell(r1, c1)["Range"]["Start"].toLong(), cell(r2, c2)["Range"]["End"].toLong());
  }
  std::vector<std::u16string> firstColumn() {
    std::vector<std::u16string> out;
    for (int32_t r = 1; r <= table1()["Rows"]["Count"].toLong(); ++r) {
      std::u16string s = cell(r, 1)["Range"]["Text"].toString();
      out.push_back(s.substr(0, s.size() - 2));
    }
    return out;
  }
};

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
    EXPECT_EQ(sel()["Cells"]["Count"].toLong(), 3 * c.columns) << c.what;
    EXPECT_EQ(sel()["Cells"].call("Item", {1})["ColumnIndex"].toLong(), c.firstColumn) << c.what;
    // Selecting the column again keeps the block.
    sel().call("SelectColumn");
    EXPECT_EQ(sel()["Columns"]["Count"].toLong(), c.columns) << c.what;
  }
}

TEST_F(TableMembers, WidthsGivenToSelectedColumnsGoToEachOfThem) {
  table({}, 3, 3);
  selectCells(1, 2, 1, 3);
  sel().call("SelectColumn");
  sel()["Columns"].put("PreferredWidthType", 3);
  sel()["Columns"].put("PreferredWidth", 113.385826f);  // CentimetersToPoints(4)
  for (int32_t c : {2, 3})
    EXPECT_EQ(table1()["Columns"].call("Item", {c})["Width"].toSingle(), 113.4f) << c;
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
  const std::vector<std::u16string> sorted = {u"Ville", u"Hong Kong", u"Manhattan", u"Alger",
                                              u"St Lucia"};
  table(kTied, 5, 2);
  select(cell(2, 1)["Range"]["Start"].toLong(), cell(2, 1)["Range"]["Start"].toLong());
  std::vector<ole::Arg> args(recorded.begin(), recorded.end());
  sel().call("Sort", args);
  EXPECT_EQ(firstColumn(), sorted);

  table(kTied, 5, 2);
  std::vector<ole::Arg> tableArgs;
  for (const auto& n : recorded)
    if (std::string(n.name) != "Separator" && std::string(n.name) != "SortColumn")
      tableArgs.push_back(n);
  table1().call("Sort", tableArgs);
  EXPECT_EQ(firstColumn(), sorted);
  // An empty first key is the first column.
  table1().call("Sort",
                {Named{"ExcludeHeader", Variant::boolean(true)}, Named{"FieldNumber", u""}});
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
  EXPECT_EQ(firstColumn(), byName);
}

TEST_F(TableMembers, SelectionSortAscendingAndDescendingKeepTheHeader) {
  table(kCities, 4, 2);
  cell(3, 2).call("Select");
  sel().call("SortDescending");
  EXPECT_EQ(firstColumn(),
            (std::vector<std::u16string>{u"Ville", u"St Lucia", u"Manhattan", u"Hong Kong"}));
  sel().call("SortAscending");
  EXPECT_EQ(firstColumn(),
            (std::vector<std::u16string>{u"Ville", u"Hong Kong", u"Manhattan", u"St Lucia"}));
  select(0, 0);
  EXPECT_EQ(errorOf([&] { sel().call("SortAscending"); }), 4605);
}

}  // namespace
