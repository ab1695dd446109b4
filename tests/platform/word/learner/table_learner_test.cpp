#include "learner_fixture.h"

using ole::Late;
using ole::Named;
using ole::Variant;

namespace {
std::vector<std::u16string> column(Late t, int c) {
  std::vector<std::u16string> out;
  for (int r = 1; r <= t["Rows"]["Count"].toLong(); ++r) {
    std::u16string s = t.call("Cell", {r, c})["Range"]["Text"].toString();
    out.push_back(s.substr(0, s.size() - 2));
  }
  return out;
}

const std::vector<std::u16string> kRegistrations = {
    u"Destinations", u"Inscriptions", u"Manhattan", u"12 984", u"São Paulo",  u"13854",
    u"St Lucia",     u"11548",        u"Hong Kong", u"14781",  u"Las Palmas", u"13503"};

struct SortCase {
  const char* name;
  std::vector<ole::Arg> args;
  std::vector<std::u16string> firstColumn;
};
}  // namespace

TEST_F(LearnerTest, TableSortOrdersTheRowsByTheirKeys) {
  const std::vector<SortCase> cases = {
      {"numeric, decreasing, header kept",
       {Named{"ExcludeHeader", Variant::boolean(true)}, Named{"FieldNumber", u"Colonne 2"},
        Named{"SortFieldType", 1}, Named{"SortOrder", 1}},
       {u"Destinations", u"Hong Kong", u"São Paulo", u"Las Palmas", u"Manhattan", u"St Lucia"}},
      {"numeric, increasing, by number",
       {Variant::boolean(true), 2, 1},
       {u"Destinations", u"St Lucia", u"Manhattan", u"Las Palmas", u"São Paulo", u"Hong Kong"}},
      {"alphanumeric: accents sort with their letter",
       {Variant::boolean(true)},
       {u"Destinations", u"Hong Kong", u"Las Palmas", u"Manhattan", u"São Paulo", u"St Lucia"}},
      {"alphanumeric, decreasing",
       {Variant::boolean(true), 1, 0, 1},
       {u"Destinations", u"St Lucia", u"São Paulo", u"Manhattan", u"Las Palmas", u"Hong Kong"}},
      {"header sorted with the rest",
       {Variant::boolean(false), 1},
       {u"Destinations", u"Hong Kong", u"Las Palmas", u"Manhattan", u"São Paulo", u"St Lucia"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Late t = table(kRegistrations, 6, 2);
    t.call("Sort", c.args);
    EXPECT_EQ(column(t, 1), c.firstColumn);
  }
}

TEST_F(LearnerTest, SortedRowsTakeTheirFormattingBookmarksAndCellsWithThem) {
  Late t = table(kRegistrations, 6, 2);
  t.call("Cell", {3, 1})["Range"]["Font"].put("Bold", Variant::boolean(true));  // São Paulo
  t.call("Cell", {3, 2})["Shading"].put("BackgroundPatternColor", Variant(255));
  Late sao = t.call("Cell", {3, 1})["Range"];
  bookmarks().call("Add",
                   {u"sao", range(sao["Start"].toLong(), sao["Start"].toLong() + 3).variant()});
  std::u16string before = content()["Text"].toString();
  t.call("Sort", {Variant::boolean(true), 2, 1, 1});
  EXPECT_EQ(column(t, 2), (std::vector<std::u16string>{u"Inscriptions", u"14781", u"13854",
                                                       u"13503", u"12 984", u"11548"}));
  EXPECT_EQ(t.call("Cell", {3, 1})["Range"]["Bold"].toLong(), -1);
  EXPECT_EQ(t.call("Cell", {3, 2})["Shading"]["BackgroundPatternColor"].toLong(), 255);
  EXPECT_EQ(t.call("Cell", {2, 2})["Shading"]["BackgroundPatternColor"].toLong(), -16777216);
  EXPECT_EQ(bookmarks().call("Item", {u"sao"})["Range"]["Text"].toString(), u"São");
  EXPECT_EQ(content()["Text"].toString().size(), before.size());
  EXPECT_EQ(content()["Text"].toString().substr(0, 6), u"Avant\r");
}

TEST_F(LearnerTest, SortRefusesWhatWordRefuses) {
  Late t = table(kRegistrations, 6, 2);
  EXPECT_EQ(errorOf([&] { t.call("Sort", {Variant::boolean(true), 3}); }), 5843);
  EXPECT_EQ(errorOf([&] { t.call("Sort", {Variant::boolean(true), u"Colonne"}); }), 5843);
  EXPECT_EQ(errorOf([&] { t.call("Sort", {Variant::boolean(true), 1, 0, 2}); }), 5843);
  t.call("Cell", {2, 1}).call("Merge", {t.call("Cell", {3, 1}).variant()});
  EXPECT_EQ(errorOf([&] { t.call("Sort"); }), 4198);
}

TEST_F(LearnerTest, SelectionSortSortsTheTableOrTheSelectedRows) {
  Late t = table(kRegistrations, 6, 2);
  t.call("Cell", {2, 1}).call("Select");
  sel().call("Sort", {Named{"ExcludeHeader", Variant::boolean(true)}, Named{"FieldNumber", 2},
                      Named{"SortFieldType", 1}, Named{"SortOrder", 1}});
  EXPECT_EQ(column(t, 1)[1], u"Hong Kong");
  // Rows 4 to 6 selected: only they move.
  Late r = range(t.call("Cell", {4, 1})["Range"]["Start"].toLong(),
                 t.call("Cell", {6, 2})["Range"]["End"].toLong());
  r.call("Select");
  sel().call("Sort", {Variant::boolean(false), 1});
  EXPECT_EQ(column(t, 1), (std::vector<std::u16string>{u"Destinations", u"Hong Kong", u"São Paulo",
                                                       u"Las Palmas", u"Manhattan", u"St Lucia"}));
  t.call("SortDescending");
  EXPECT_EQ(column(t, 1)[1], u"St Lucia");
  t.call("SortAscending");
  EXPECT_EQ(column(t, 1)[1], u"Hong Kong");
}

// Rows or columns held over the end of a table that deletions then take away: the window keeps
// its place (its first index and size), and once the table ends before it, it is empty: Count 0
// however far before it the table now ends, and every Item 5941.
TEST_F(LearnerTest, RowsAndColumnsEmptiedByDeletionsCountNone) {
  Late t = table({}, 4, 4);
  Late rows = range(t.call("Cell", {3, 1})["Range"]["Start"].toLong(),
                    t.call("Cell", {4, 4})["Range"]["End"].toLong())["Rows"];
  ASSERT_EQ(rows["Count"].toLong(), 2);
  ASSERT_EQ(rows.call("Item", {1})["Index"].toLong(), 3);
  t["Rows"].call("Item", {4}).call("Delete");
  EXPECT_EQ(rows["Count"].toLong(), 1);
  for (int32_t last : {3, 2}) {
    t["Rows"].call("Item", {last}).call("Delete");
    EXPECT_EQ(rows["Count"].toLong(), 0) << last;
    EXPECT_EQ(errorOf([&] { rows.call("Item", {1}); }), 5941) << last;
  }
  EXPECT_EQ(t["Rows"]["Count"].toLong(), 1);

  Late columns = range(t.call("Cell", {1, 3})["Range"]["Start"].toLong(),
                       t.call("Cell", {1, 4})["Range"]["End"].toLong())["Columns"];
  ASSERT_EQ(columns["Count"].toLong(), 2);
  for (int32_t last : {4, 3, 2}) t["Columns"].call("Item", {last}).call("Delete");
  EXPECT_EQ(t["Columns"]["Count"].toLong(), 1);
  EXPECT_EQ(columns["Count"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { columns.call("Item", {1}); }), 5941);
}

TEST_F(LearnerTest, RowsAndColumnsOfARangeOrOfTheSelection) {
  Late t = table({u"a", u"b", u"c", u"d", u"e", u"f"}, 3, 3);
  Late r = range(t.call("Cell", {2, 2})["Range"]["Start"].toLong(),
                 t.call("Cell", {3, 3})["Range"]["Start"].toLong());
  EXPECT_EQ(r["Rows"]["Count"].toLong(), 2);
  EXPECT_EQ(r["Columns"]["Count"].toLong(), 3);  // in story order it reaches cell (3, 1)
  EXPECT_EQ(r["Rows"].call("Item", {1})["Index"].toLong(), 2);
  EXPECT_EQ(errorOf([&] { r["Rows"].call("Item", {3}); }), 5941);
  r["Rows"].put("Height", Variant(20.0f));
  EXPECT_EQ(t["Rows"].call("Item", {1})["Height"].toSingle(), 0.0f);
  EXPECT_EQ(t["Rows"].call("Item", {2})["HeightRule"].toLong(), 1);
  Late inRow = range(t.call("Cell", {2, 2})["Range"]["Start"].toLong(),
                     t.call("Cell", {2, 3})["Range"]["End"].toLong());
  EXPECT_EQ(inRow["Columns"]["Count"].toLong(), 2);
  inRow["Columns"].put("Width", Variant(100.0f));
  EXPECT_EQ(t["Columns"].call("Item", {3})["Width"].toSingle(), 100.0f);
  EXPECT_EQ(t["Columns"]["Width"].toSingle(), 9999999.0f);
  r["Rows"]["Borders"].call("Item", {-3}).put("LineWidth", Variant(24));
  EXPECT_EQ(t["Rows"]
                .call("Item", {3})["Cells"]
                .call("Item", {1})["Borders"]
                .call("Item", {-3})["LineWidth"]
                .toLong(),
            24);
  EXPECT_EQ(t["Rows"].call("Item", {1})["Borders"].call("Item", {-3})["LineWidth"].toLong(),
            9999999);
  t["Rows"].call("Item", {1})["Shading"].put("BackgroundPatternColor", Variant(255));
  EXPECT_EQ(t.call("Cell", {1, 3})["Shading"]["BackgroundPatternColor"].toLong(), 255);
  // The selection's rows and columns; a selected column is a block.
  t["Columns"].call("Item", {2}).call("Select");
  EXPECT_EQ(sel()["Type"].toLong(), 4);
  EXPECT_EQ(sel()["Cells"]["Count"].toLong(), 3);
  EXPECT_EQ(sel()["Columns"]["Count"].toLong(), 1);
  EXPECT_EQ(sel()["Rows"]["Count"].toLong(), 3);
  sel()["Columns"].call("Delete");
  EXPECT_EQ(t["Columns"]["Count"].toLong(), 2);
  EXPECT_EQ(t.call("Cell", {1, 2})["Range"]["Text"].toString(), u"c\r\a");
  t.call("Cell", {2, 1}).call("Select");
  sel().call("SelectRow");
  EXPECT_EQ(sel()["Type"].toLong(), 5);
  sel().call("InsertRowsAbove", {1});
  EXPECT_EQ(t["Rows"]["Count"].toLong(), 4);
  EXPECT_EQ(sel().call("Information", {13}).toLong(), 2);
  sel()["Rows"].call("Delete");
  EXPECT_EQ(t["Rows"]["Count"].toLong(), 3);
  sel().call("SelectCell");
  sel()["Borders"].call("Item", {-1}).put("LineStyle", Variant(1));
  EXPECT_EQ(sel()["Cells"]["Borders"].call("Item", {-1})["LineStyle"].toLong(), 1);
  sel()["Cells"]["Shading"].put("BackgroundPatternColor", Variant(65535));
  EXPECT_EQ(sel()["Shading"]["BackgroundPatternColor"].toLong(), 65535);
  EXPECT_EQ(t.call("AutoFitBehavior", {1}).isNothing(), true);
  EXPECT_EQ(errorOf([&] { t.call("AutoFitBehavior", {3}); }), 5843);
}

TEST_F(LearnerTest, FormulaThroughTheSelection) {
  Late t = table({u"a", u"10", u"b", u"32", u"Total", u""}, 3, 2);
  t.call("Cell", {3, 2}).call("Select");
  sel().call("InsertFormula", {Named{"Formula", u"=SUM(ABOVE)"}, Named{"NumberFormat", u""}});
  EXPECT_EQ(t.call("Cell", {3, 2})["Range"]["Text"].toString(), u"42\r\a");
  EXPECT_EQ(t.call("Cell", {3, 2})["Range"]["Fields"]["Count"].toLong(), 1);
}

TEST_F(LearnerTest, MeasurementConversionsAreSingles) {
  EXPECT_EQ(app().call("CentimetersToPoints", {1}).variant().type(), ole::VarType::R4);
  EXPECT_FLOAT_EQ(app().call("CentimetersToPoints", {4}).toSingle(), 113.385826f);
  EXPECT_FLOAT_EQ(app().call("InchesToPoints", {0.5}).toSingle(), 36.0f);
  EXPECT_FLOAT_EQ(app().call("MillimetersToPoints", {10}).toSingle(), 28.346457f);
  EXPECT_FLOAT_EQ(app().call("PointsToCentimeters", {28.35}).toSingle(), 1.000125f);
}
