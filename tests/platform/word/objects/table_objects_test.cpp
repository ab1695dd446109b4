#include "content_fixture.h"
#include "platform/unicode/unicode.h"
#include "platform/word/constants/word_constants.h"

using ole::Late;
using ole::Variant;

using eword::wd::wdUndefined;

// The values the validity check and question 401 read of a table after a bookmark.
TEST_F(ContentTest, TableAfterABookmarkAsTheChecksReadIt) {
  content().call("InsertAfter", {u"Inscriptions\r"});
  bookmarks().call("Add", {u"e01", range(0, 12).variant()});
  Late t = addTable(2, 4);
  EXPECT_EQ(tables()["Count"].toLong(), 1);
  EXPECT_GE(table1()["Range"]["Start"].toLong(),
            bookmarks().call("Item", {u"E01"})["Range"]["End"].toLong());
  EXPECT_EQ(table1()["Range"].call("Information", {18}).toLong(), 4);
  EXPECT_EQ(table1()["Range"].call("Information", {15}).toLong(), 2);
  EXPECT_EQ(table1()["Range"].call("Information", {12}).toLong(), -1);
  EXPECT_EQ(range(0, 3).call("Information", {12}).toLong(), 0);
  EXPECT_EQ(range(0, 3).call("Information", {15}).toLong(), -1);
  EXPECT_EQ(table1()["Range"]["Cells"]["Count"].toLong(), 8);
  EXPECT_EQ(table1()["Columns"]["Count"].toLong(), 4);
  EXPECT_EQ(table1()["Rows"]["Count"].toLong(), 2);
  // Two paragraphs of text, 8 cells and 2 ends of row, and the last paragraph.
  EXPECT_EQ(paragraphs()["Count"].toLong(), 1 + 8 + 2 + 1);
  // Two cells merged: 7 cells, the widest row still 4 wide.
  table1().call("Cell", {1, 1}).call("Merge", {table1().call("Cell", {1, 2}).variant()});
  EXPECT_EQ(table1()["Range"]["Cells"]["Count"].toLong(), 7);
  EXPECT_EQ(table1()["Range"].call("Information", {18}).toLong(), 4);
  EXPECT_EQ(errorOf([&] { table1()["Columns"].call("Item", {1}); }), 5992);
}

TEST_F(ContentTest, CellTextsEndWithTheEndOfCellMark) {
  addTable(3, 2);
  table1().call("Cell", {2, 2})["Range"].put("Text", Variant(u"14781"));
  auto text = [&](int c, int r) {
    return table1()["Columns"]
        .call("Item", {c})["Cells"]
        .call("Item", {r})["Range"]["Text"]
        .toString();
  };
  EXPECT_EQ(text(2, 2), u"14781\r\a");
  EXPECT_EQ(text(1, 1), u"\r\a");
  EXPECT_EQ(table1().call("Cell", {1, 1})["Range"]["Characters"]["Count"].toLong(), 1);
  EXPECT_EQ(table1().call("Cell", {2, 2})["Range"]["Characters"]["Count"].toLong(), 6);
  // The default member of a cell reached by name is its range's text.
  EXPECT_EQ(table1().call("Columns", {2}).call("Cells", {2}).variant().toString(), u"14781\r\a");
  EXPECT_EQ(table1()["Range"]["Text"].toString(), u"\r\a\r\a\r\a\r\a14781\r\a\r\a\r\a\r\a\r\a");
  EXPECT_EQ(errorOf([&] { table1().call("Cell", {4, 1}); }), 5941);
  EXPECT_EQ(errorOf([&] { tables().call("Item", {2}); }), 5941);
}

// Merging the first column of a 3 x 3 table, then splitting it back, as questions 407 to 409 do.
TEST_F(ContentTest, MergeAndSplitOfTheFirstColumn) {
  addTable(3, 3);
  table1()["Columns"].call("Item", {1})["Cells"].call("Merge");
  EXPECT_EQ(table1()["Columns"].call("Item", {1})["Cells"]["Count"].toLong(), 1);
  EXPECT_EQ(table1()["Range"]["Cells"]["Count"].toLong(), 7);
  EXPECT_EQ(table1()["Rows"]["Count"].toLong(), 3);
  EXPECT_EQ(table1()["Columns"]["Count"].toLong(), 3);
  EXPECT_EQ(table1()["Range"].call("Information", {15}).toLong(), 3);
  EXPECT_EQ(table1()["Range"].call("Information", {18}).toLong(), 3);
  EXPECT_EQ(errorOf([&] { table1()["Rows"].call("Item", {1}); }), 5991);
  EXPECT_EQ(errorOf([&] { table1().call("Cell", {2, 1}); }), 5941);
  table1()["Columns"]
      .call("Item", {1})["Cells"]
      .call("Item", {1})
      .call("Split", {int16_t{3}, int16_t{1}});
  EXPECT_EQ(table1()["Columns"].call("Item", {1})["Cells"]["Count"].toLong(), 3);
  EXPECT_EQ(table1()["Range"]["Cells"]["Count"].toLong(), 9);
  EXPECT_EQ(table1()["Rows"].call("Item", {1})["Cells"]["Count"].toLong(), 3);
  // And merged back: seven cells again, and the paragraph count is what it was.
  int32_t paras = paragraphs()["Count"].toLong();
  table1()["Columns"].call("Item", {1})["Cells"].call("Merge");
  EXPECT_EQ(table1()["Range"]["Cells"]["Count"].toLong(), 7);
  EXPECT_EQ(paragraphs()["Count"].toLong(), paras);
}

TEST_F(ContentTest, ColumnsWithMixedWidthsCannotBeReachedAlone) {
  addTable(2, 3);
  EXPECT_EQ(table1()["Columns"].call("Item", {2})["Width"].toSingle(), 151.2f);
  table1()["Columns"].call("Item", {2}).put("Width", Variant(113.4f));
  EXPECT_EQ(table1()["Columns"].call("Item", {2})["Width"].toSingle(), 113.4f);
  EXPECT_EQ(table1().call("Cell", {2, 2})["Width"].toSingle(), 113.4f);
  table1().call("Cell", {1, 3}).put("Width", Variant(50.0f));
  EXPECT_EQ(errorOf([&] { table1()["Columns"].call("Item", {3}); }), 5992);
  EXPECT_EQ(table1()["Rows"].call("Item", {1})["Cells"]["Count"].toLong(), 3);
}

TEST_F(ContentTest, RowHeightsAndRules) {
  addTable(3, 3);
  Late row1 = table1()["Rows"].call("Item", {1});
  EXPECT_EQ(row1["HeightRule"].toLong(), 0);
  row1.put("Height", Variant(28.35f));
  EXPECT_EQ(row1["Height"].toSingle(), 28.35f);
  EXPECT_EQ(row1["HeightRule"].toLong(), 1);  // wdRowHeightAtLeast
  EXPECT_EQ(table1().call("Cell", {1, 3})["Height"].toSingle(), 28.35f);
  EXPECT_EQ(table1()["Rows"].call("Item", {2})["Height"].toSingle(), 0.0f);  // still automatic
  EXPECT_EQ(table1()["Rows"].call("Item", {2})["HeightRule"].toLong(), 0);
  table1()["Rows"].put("Alignment", Variant(1));
  EXPECT_EQ(table1()["Rows"]["Alignment"].toLong(), 1);
  table1()["Rows"].call("Item", {2}).put("Alignment", Variant(2));
  EXPECT_EQ(table1()["Rows"]["Alignment"].toLong(), wdUndefined);
}

// Borders and shading of question 405, and what Word answers for the values around them.
TEST_F(ContentTest, BordersAndShading) {
  addTable(3, 3);
  Late cells = table1()["Rows"].call("Item", {1})["Cells"];
  auto border = [&](int cell, int side) {
    return table1()["Rows"].call("Item", {1})["Cells"].call("Item", {cell})["Borders"].call("Item",
                                                                                            {side});
  };
  EXPECT_EQ(border(1, -3)["LineStyle"].toLong(), 0);
  EXPECT_EQ(border(1, -3)["LineWidth"].toLong(), wdUndefined);
  for (int i = 1; i <= 3; ++i) {
    border(i, -3).put("LineWidth", Variant(24));
    border(i, -1).put("LineStyle", Variant(1));
    border(i, -1).put("LineWidth", Variant(4));
    cells.call("Item", {i})["Shading"].put("BackgroundPatternColor", Variant(255));
  }
  EXPECT_EQ(border(2, -3)["LineStyle"].toLong(), 1);
  EXPECT_EQ(border(2, -3)["LineWidth"].toLong(), 24);
  EXPECT_EQ(border(3, -1)["LineWidth"].toLong(), 4);
  EXPECT_EQ(border(3, -2)["LineStyle"].toLong(), 0);
  EXPECT_EQ(cells.call("Item", {1})["Shading"]["ForegroundPatternColor"].toLong(), -16777216);
  EXPECT_EQ(cells.call("Item", {1})["Shading"]["BackgroundPatternColor"].toLong(), 255);
  EXPECT_EQ(cells.call("Item", {1})["Shading"]["Texture"].toLong(), 0);
  border(2, -1).put("LineStyle", Variant(7));
  EXPECT_EQ(cells["Borders"].call("Item", {-1})["LineStyle"].toLong(), wdUndefined);
  EXPECT_EQ(errorOf([&] { border(1, -3).put("LineWidth", Variant(5)); }), 4120);
  // WdBorderType goes from -1 (top) to -8 (diagonal up).
  EXPECT_EQ(errorOf([&] { border(1, -9); }), 5941);
  EXPECT_EQ(errorOf([&] { border(1, 0); }), 5941);
  // A grid style shows its lines where the cell has none of its own.
  table1().put("Style", Variant(u"Grille du tableau"));
  EXPECT_EQ(border(1, -2)["LineStyle"].toLong(), 1);
  EXPECT_EQ(border(1, -2)["LineWidth"].toLong(), 4);
}

TEST_F(ContentTest, TableStylesByLocalName) {
  addTable(2, 2);
  EXPECT_EQ(table1()["Style"].variant().toString(), u"Tableau Normal");
  struct Case {
    const char16_t* put;
    const char16_t* read;
    int error;
  };
  for (const Case& c : {Case{u"Tableau liste 2", u"Tableau liste 2", 0},
                        Case{u"grille du tableau", u"Grille du tableau", 0},
                        Case{u"Tableau élégant", u"Tableau élégant", 0},
                        Case{u"Table List 2", u"", 5834}, Case{u"Tableau liste 9", u"", 5834}}) {
    int e = errorOf([&] { table1().put("Style", Variant(c.put)); });
    EXPECT_EQ(e, c.error) << text::utf8(c.put);
    if (!e) {
      EXPECT_EQ(table1()["Style"].variant().toString(), c.read);
      EXPECT_EQ(table1()["Style"]["NameLocal"].toString(), c.read);
    }
  }
}

TEST_F(ContentTest, MixedValuesReadUndefined) {
  addTable(2, 2);
  Late c11 = table1().call("Cell", {1, 1})["Range"];
  c11.put("Text", Variant(u"Destinations"));
  table1().call("Cell", {1, 2})["Range"].put("Text", Variant(u"Inscriptions"));
  table1()["Range"]["Font"].put("Color", Variant(16711680));
  EXPECT_EQ(table1().call("Cell", {1, 1})["Range"]["Font"]["Color"].toLong(), 16711680);
  range(table1().call("Cell", {1, 1})["Range"]["Start"].toLong(),
        table1().call("Cell", {1, 1})["Range"]["Start"].toLong() + 3)["Font"]
      .put("Color", Variant(0));
  EXPECT_EQ(table1().call("Cell", {1, 1})["Range"]["Font"]["Color"].toLong(), wdUndefined);
  EXPECT_EQ(table1()["Range"]["Font"]["Size"].toSingle(), 12.0f);
  range(table1().call("Cell", {1, 2})["Range"]["Start"].toLong(),
        table1().call("Cell", {1, 2})["Range"]["Start"].toLong() + 1)["Font"]
      .put("Size", Variant(14));
  EXPECT_EQ(table1()["Range"]["Font"]["Size"].toSingle(), 9999999.0f);
  table1().call("Cell", {1, 2})["Range"].put("Bold", Variant::boolean(true));
  EXPECT_EQ(table1().call("Cell", {1, 2})["Range"]["Bold"].toLong(), -1);
  EXPECT_EQ(table1()["Rows"]["Count"].toLong(), 2);
  EXPECT_EQ(table1()["Range"]["Bold"].toLong(), wdUndefined);
  // Row 1: vertical alignment of its cells, horizontal alignment of its paragraphs.
  Late row = table1()["Rows"].call("Item", {1});
  row["Cells"].put("VerticalAlignment", Variant(1));
  row["Range"]["ParagraphFormat"].put("Alignment", Variant(1));
  EXPECT_EQ(table1()["Rows"].call("Item", {1})["Cells"]["VerticalAlignment"].toLong(), 1);
  EXPECT_EQ(table1()["Rows"].call("Item", {1})["Range"]["ParagraphFormat"]["Alignment"].toLong(),
            1);
  table1().call("Cell", {1, 2}).put("VerticalAlignment", Variant(3));
  table1().call("Cell", {1, 2})["Range"]["ParagraphFormat"].put("Alignment", Variant(0));
  EXPECT_EQ(table1()["Rows"].call("Item", {1})["Cells"]["VerticalAlignment"].toLong(), wdUndefined);
  EXPECT_EQ(table1()["Rows"].call("Item", {1})["Range"]["ParagraphFormat"]["Alignment"].toLong(),
            wdUndefined);
  // Hyphenation: on by default, off for the paragraphs of one cell.
  EXPECT_EQ(table1().call("Cell", {1, 1})["Range"]["ParagraphFormat"]["Hyphenation"].toLong(), -1);
  table1().call("Cell", {1, 1})["Range"]["ParagraphFormat"].put("Hyphenation",
                                                                Variant::boolean(false));
  EXPECT_EQ(table1().call("Cell", {1, 1})["Range"]["ParagraphFormat"]["Hyphenation"].toLong(), 0);
  EXPECT_EQ(table1()["Range"]["ParagraphFormat"]["Hyphenation"].toLong(), wdUndefined);
}

TEST_F(ContentTest, ConvertToTableAndTablesOfABookmark) {
  content().call("InsertAfter",
                 {u"avant\rAu 01/01\tDestinations\tInscriptions\t\r\tTunis\t1250\t\rapres"});
  int32_t start = paragraphs().call("Item", {2})["Range"]["Start"].toLong();
  int32_t end = paragraphs().call("Item", {3})["Range"]["End"].toLong();
  bookmarks().call("Add", {u"s01", range(start, end).variant()});
  Late t = range(start, end).call("ConvertToTable", {1});
  EXPECT_EQ(t["Rows"]["Count"].toLong(), 2);
  EXPECT_EQ(t["Columns"]["Count"].toLong(), 4);
  EXPECT_EQ(
      table1()["Columns"].call("Item", {2})["Cells"].call("Item", {2})["Range"]["Text"].toString(),
      u"Tunis\r\a");
  EXPECT_EQ(
      table1()["Columns"].call("Item", {1})["Cells"].call("Item", {2})["Range"]["Text"].toString(),
      u"\r\a");
  EXPECT_EQ(bookmarks().call("Item", {u"s01"})["Range"]["Tables"]["count"].toLong(), 1);
  EXPECT_EQ(paragraphs().call("Item", {1})["Range"]["Text"].toString(), u"avant\r");
  EXPECT_EQ(paragraphs()["Last"]["Range"]["Text"].toString(), u"apres\r");
}

// Formula fields and what Range.Text shows of them, codes shown or hidden.
TEST_F(ContentTest, FormulaFieldsAndTheirDisplay) {
  addTable(8, 2);
  const char16_t* counts[] = {u"14781", u"13854", u"13503", u"12984", u"11548"};
  table1().call("Cell", {1, 2})["Range"].put("Text", Variant(u"Inscriptions"));
  for (int r = 0; r < 5; ++r)
    table1().call("Cell", {r + 2, 2})["Range"].put("Text", Variant(counts[r]));
  table1().call("Cell", {7, 2}).call("Formula", {u"=SUM(ABOVE)"});
  table1().call("Cell", {8, 2}).call("Formula", {u"=AVERAGE(B2:B6)", u"0"});
  auto cellText = [&](int r) {
    return table1()["Columns"]
        .call("Item", {2})["Cells"]
        .call("Item", {r})["Range"]["Text"]
        .toString();
  };
  Late view = Late(word->application())["ActiveWindow"]["View"];
  view.put("ShowFieldCodes", Variant::boolean(false));
  EXPECT_EQ(cellText(7), u"66670\r\a");
  EXPECT_EQ(cellText(8), u"13334\r\a");
  view.put("ShowFieldCodes", Variant::boolean(true));
  EXPECT_EQ(cellText(7), u"\x13 =SUM(ABOVE) \x15\r\a");
  EXPECT_EQ(cellText(8).substr(0, 3), u"\x13 =");
  EXPECT_EQ(fields()["Count"].toLong(), 2);
  EXPECT_EQ(fields().call("Item", {1})["Type"].toLong(), 34);
  EXPECT_EQ(fields().call("Item", {1})["Result"]["Text"].toString(), u"66670");
  view.put("ShowFieldCodes", Variant::boolean(false));
  struct Case {
    const char16_t* formula;
    const char16_t* format;
    const char16_t* shown;
  };
  for (const Case& c :
       {Case{u"=SUM(B2:B6)", u"# ##0", u"66 670"}, Case{u"=AVERAGE(B2:B6)", u"0.00", u"13334.00"},
        Case{u"=MAX(B2:B6)-MIN(B2:B6)", u"", u"3233"}, Case{u"=COUNT(B2:B6)", u"", u"5"},
        Case{u"=PRODUCT(2;3)*4/8", u"", u"3"}, Case{u"=B2/3", u"", u"4927"},
        Case{u"=10/4", u"", u"2,5"}, Case{u"=2+*3", u"", u"!Syntax Error, *"},
        Case{u"=1/0", u"", u"!Zero Divide"}, Case{u"=", u"", u"!Unexpected End of Formula"},
        Case{u"=nowhere*2", u"", u"!Undefined Bookmark, nowhere"}}) {
    table1().call("Cell", {8, 1}).call("Formula", {c.formula, c.format});
    EXPECT_EQ(table1().call("Cell", {8, 1})["Range"]["Text"].toString(),
              std::u16string(c.shown) + u"\r\a")
        << text::utf8(c.formula);
  }
  // Fields.Add with a field type and a text.
  Late r = table1().call("Cell", {7, 1})["Range"];
  int32_t s = r["Start"].toLong();
  fields().call("Add", {range(s, s).variant(), 34, u"SUM(B2:B3)"});
  EXPECT_EQ(table1().call("Cell", {7, 1})["Range"]["Text"].toString(), u"28635\r\a");
}
