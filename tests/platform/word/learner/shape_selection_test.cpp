#include "../shapes/shapes_fixture.h"
#include "support/error_of.h"

using k7test::errorOf;

using ole::Late;
using ole::Variant;

namespace {
class ShapeSelection : public shapes_test::ShapesFixture {
 protected:
  Late sel() { return Late(word->application())["Selection"]; }
};
}  // namespace

TEST_F(ShapeSelection, ASelectedShapeIsTheSelectionsShapeRange) {
  addRectangle();
  Late second = addRectangle(50, 60, 80, 40);
  EXPECT_EQ(sel()["ShapeRange"]["Count"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { sel()["ShapeRange"]["Height"]; }), 4605);
  second.call("Select");
  EXPECT_EQ(sel()["Type"].toLong(), 8);
  Late r = sel()["ShapeRange"];
  EXPECT_EQ(r["Count"].toLong(), 1);
  EXPECT_EQ(r["Name"].toString(), second["Name"].toString());
  r.put("Height", Variant(28.35f));
  r.put("Width", Variant(141.75f));
  r["Fill"].put("Visible", Variant(0));
  r["Line"]["ForeColor"].put("RGB", Variant(255));
  r.put("AutoShapeType", Variant(108));
  EXPECT_EQ(second["Height"].toSingle(), 28.35f);
  EXPECT_EQ(second["Width"].toSingle(), 141.75f);
  EXPECT_EQ(second["Fill"]["Visible"].toLong(), 0);
  EXPECT_EQ(second["AutoShapeType"].toLong(), 108);
  EXPECT_EQ(shapes().call("Item", {1})["Height"].toSingle(), 50.0f);
  EXPECT_EQ(r.call("Item", {1})["Name"].toString(), second["Name"].toString());
  // Selecting text leaves the shape behind.
  ole::Late(eword::content::range(doc, Variant(0), Variant(0))).call("Select");
  EXPECT_EQ(sel()["ShapeRange"]["Count"].toLong(), 0);
  EXPECT_EQ(sel()["Type"].toLong(), 1);
  // A shape deleted while selected: the range answers Word's 5825.
  second.call("Select");
  Late kept = sel()["ShapeRange"];
  second.call("Delete");
  EXPECT_EQ(errorOf([&] { kept["Height"]; }), 5825);
}

TEST_F(ShapeSelection, IncrementsAndScalesChangeTheShape) {
  Late s = addRectangle(10, 20, 100, 50);
  s.call("IncrementRotation", {100.0f});
  s.call("IncrementRotation", {-190.0f});
  EXPECT_EQ(s["Rotation"].toSingle(), 270.0f);
  s.call("IncrementLeft", {5.5f});
  s.call("IncrementTop", {-20.0f});
  EXPECT_EQ(s["Left"].toSingle(), 15.5f);
  EXPECT_EQ(s["Top"].toSingle(), 0.0f);
  s.call("ScaleHeight", {0.5f, 0});
  s.call("ScaleWidth", {1.5f});
  EXPECT_EQ(s["Height"].toSingle(), 25.0f);
  EXPECT_EQ(s["Width"].toSingle(), 150.0f);
  EXPECT_EQ(errorOf([&] { s.call("ScaleWidth", {1.0f, -1}); }), 4605);
  EXPECT_EQ(errorOf([&] { s.call("ScaleWidth", {-1.0f}); }), 5843);
  s.call("Select");
  sel()["ShapeRange"].call("IncrementRotation", {90.0f});
  EXPECT_EQ(s["Rotation"].toSingle(), 0.0f);
}
