// Word keeps the widths and heights of tables and the position and size of floating shapes in
// whole twips (1/20 pt): a length set is stored as the nearest twip and reads back, in single
// precision, as that number of twips divided by 20. What Word keeps otherwise (line weights,
// rotation, crops) reads back as given.
#include <functional>

#include "platform/word/shapes/shapes_fixture.h"

namespace {

using ole::Late;
using ole::Variant;
using shapes_test::ShapesFixture;

// The Singles of Word's conversion functions, as a recorded macro hands them over.
constexpr float k1cm = 28.346457f;   // CentimetersToPoints(1)
constexpr float k3cm = 85.03937f;    // CentimetersToPoints(3)
constexpr float k4cm = 113.385826f;  // CentimetersToPoints(4)
constexpr float k9cm = 255.11812f;   // CentimetersToPoints(9)
constexpr float k10cm = 283.46457f;  // CentimetersToPoints(10)

class Measures : public ShapesFixture {
 public:
  using ShapesFixture::addPicture;
  using ShapesFixture::addRectangle;
  using ShapesFixture::shapes;
  Late tables() { return Late(eword::content::tables(doc)); }
  Late table() {
    if (tables()["Count"].toLong() == 0) {
      Late at = Late(eword::content::contentRange(doc));
      tables().call("Add", {at.variant(), 3, 3});
    }
    return tables().call("Item", {1});
  }
  Late headerShapes() { return header()["Shapes"]; }
};

struct Case {
  const char* what;
  std::function<void(Measures&)> act;
  std::function<Late(Measures&)> read;
  float expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

class MeasuresInTwips : public Measures, public ::testing::WithParamInterface<Case> {};

TEST_P(MeasuresInTwips, ReadBackAsWordKeepsThem) {
  const Case& c = GetParam();
  c.act(*this);
  Late v = c.read(*this);
  ASSERT_EQ(v.variant().type(), ole::VarType::R4) << c.what;
  EXPECT_EQ(v.toSingle(), c.expected) << c.what;
}

Late column(Measures& m, int32_t i) {
  return m.table()["Columns"].call("Item", {i});
}
Late cell(Measures& m, int32_t r, int32_t c) {
  return m.table().call("Cell", {r, c});
}
Late row(Measures& m, int32_t i) {
  return m.table()["Rows"].call("Item", {i});
}
Late firstShape(Measures& m) {
  return m.shapes().call("Item", {1});
}
Late firstHeaderShape(Measures& m) {
  return m.headerShapes().call("Item", {1});
}

INSTANTIATE_TEST_SUITE_P(
    TablesAndShapes, MeasuresInTwips,
    ::testing::Values(
        // Tables: widths of columns and cells, heights of rows, by every member that sets them.
        Case{"Column.Width = CentimetersToPoints(4)",
             [](Measures& m) { column(m, 2).put("Width", k4cm); },
             [](Measures& m) { return column(m, 2)["Width"]; }, 113.4f},
        Case{"the cells of that column", [](Measures& m) { column(m, 2).put("Width", k4cm); },
             [](Measures& m) { return cell(m, 3, 2)["Width"]; }, 113.4f},
        Case{"Column.SetWidth",
             [](Measures& m) {
               column(m, 3).call("SetWidth", {k4cm, 0});
             },
             [](Measures& m) { return column(m, 3)["Width"]; }, 113.4f},
        Case{"Columns.PreferredWidth",
             [](Measures& m) { m.table()["Columns"].put("PreferredWidth", k3cm); },
             [](Measures& m) { return m.table()["Columns"]["Width"]; }, 85.05f},
        Case{"Cell.Width", [](Measures& m) { cell(m, 1, 1).put("Width", 115.149); },
             [](Measures& m) { return cell(m, 1, 1)["Width"]; }, 115.15f},
        Case{"Cells.Width", [](Measures& m) { row(m, 2)["Cells"].put("Width", 56.71); },
             [](Measures& m) { return row(m, 2)["Cells"]["Width"]; }, 56.7f},
        Case{"half a twip goes up", [](Measures& m) { cell(m, 1, 1).put("Width", 100.125); },
             [](Measures& m) { return cell(m, 1, 1)["Width"]; }, 100.15f},
        Case{"just under half a twip goes down",
             [](Measures& m) { cell(m, 1, 1).put("Width", 100.124); },
             [](Measures& m) { return cell(m, 1, 1)["Width"]; }, 100.1f},
        Case{"Row.Height = CentimetersToPoints(1)",
             [](Measures& m) { row(m, 1).put("Height", k1cm); },
             [](Measures& m) { return row(m, 1)["Height"]; }, 28.35f},
        Case{"Rows.SetHeight",
             [](Measures& m) {
               m.table()["Rows"].call("SetHeight", {k1cm, 1});
             },
             [](Measures& m) { return row(m, 3)["Height"]; }, 28.35f},
        Case{"Cell.Height", [](Measures& m) { cell(m, 2, 2).put("Height", 18.01); },
             [](Measures& m) { return row(m, 2)["Height"]; }, 18.0f},
        // Floating shapes of the body: the arguments of the Add methods and the members.
        Case{"AddTextbox width, 3 cm",
             [](Measures& m) {
               m.shapes().call("AddTextbox", {1, k10cm, k3cm, k3cm, k1cm});
             },
             [](Measures& m) { return firstShape(m)["Width"]; }, 85.05f},
        Case{"AddTextbox height, 1 cm",
             [](Measures& m) {
               m.shapes().call("AddTextbox", {1, k10cm, k3cm, k3cm, k1cm});
             },
             [](Measures& m) { return firstShape(m)["Height"]; }, 28.35f},
        Case{"AddTextbox left, 10 cm",
             [](Measures& m) {
               m.shapes().call("AddTextbox", {1, k10cm, k3cm, k3cm, k1cm});
             },
             [](Measures& m) { return firstShape(m)["Left"]; }, 283.45f},
        Case{"Shape.Top = CentimetersToPoints(9): 5102 twips, not the dialog's 5103",
             [](Measures& m) { m.addRectangle().put("Top", k9cm); },
             [](Measures& m) { return firstShape(m)["Top"]; }, 255.1f},
        Case{"a negative position, half a twip away from zero",
             [](Measures& m) { m.addRectangle().put("Left", -1.125); },
             [](Measures& m) { return firstShape(m)["Left"]; }, -1.15f},
        Case{"IncrementLeft", [](Measures& m) { m.addRectangle().call("IncrementLeft", {0.01}); },
             [](Measures& m) { return firstShape(m)["Left"]; }, 10.0f},
        Case{"ScaleWidth",
             [](Measures& m) {
               m.addRectangle().call("ScaleWidth", {1.0013, 0});
             },
             [](Measures& m) { return firstShape(m)["Width"]; }, 100.15f},
        // Floating shapes of a header.
        Case{"a header's AddShape",
             [](Measures& m) {
               m.headerShapes().call("AddShape", {1, 0, 0, k3cm, k1cm});
             },
             [](Measures& m) { return firstHeaderShape(m)["Width"]; }, 85.05f},
        Case{"a header's shape moved",
             [](Measures& m) {
               m.headerShapes().call("AddShape", {1, 0, 0, k3cm, k1cm}).put("Top", 14.7549);
             },
             [](Measures& m) { return firstHeaderShape(m)["Top"]; }, 14.75f},
        // What Word does not keep in twips reads back as given.
        Case{"Line.Weight", [](Measures& m) { m.addRectangle()["Line"].put("Weight", 0.3); },
             [](Measures& m) { return firstShape(m)["Line"]["Weight"]; }, 0.3f},
        Case{"Rotation", [](Measures& m) { m.addRectangle().put("Rotation", 10.01); },
             [](Measures& m) { return firstShape(m)["Rotation"]; }, 10.01f},
        Case{"PictureFormat.CropLeft",
             [](Measures& m) { m.addPicture()["PictureFormat"].put("CropLeft", 1.234); },
             [](Measures& m) { return firstShape(m)["PictureFormat"]["CropLeft"]; }, 1.234f}));

// A cell merged across rows is one cell: its width is the width of each row it covers, so the
// table keeps its columns.
TEST_F(Measures, AWidthGivenToACellMergedAcrossRowsAppliesToTheWholeCell) {
  table()["Columns"].call("Item", {1})["Cells"].call("Merge");
  cell(*this, 1, 1).put("Width", 100);
  EXPECT_EQ(table()["Columns"]["Count"].toLong(), 3);
  EXPECT_EQ(cell(*this, 1, 1)["Width"].toSingle(), 100.0f);
  cell(*this, 1, 1).call("Split", {3, 1});
  for (int32_t r = 1; r <= 3; ++r) EXPECT_EQ(cell(*this, r, 1)["Width"].toSingle(), 100.0f) << r;
}

// A split cell's width is shared out in whole twips, the row keeping its width.
TEST_F(Measures, ASplitCellSharesItsWidthInWholeTwips) {
  cell(*this, 1, 1).put("Width", 115.15);  // 2303 twips
  cell(*this, 1, 1).call("Split", {1, 2});
  EXPECT_EQ(cell(*this, 1, 1)["Width"].toSingle(), 57.55f);  // 1151
  EXPECT_EQ(cell(*this, 1, 2)["Width"].toSingle(), 57.6f);   // 1152
}

}  // namespace
