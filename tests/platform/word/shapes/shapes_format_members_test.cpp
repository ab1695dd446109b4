/*
 * Exercises the formatting members of shapes, inline pictures and window panes through late-bound
 * calls, as a macro would make them. Most tests put a value or call a method, then read the result
 * through the object model, and pair accepted values with refused ones that must raise a given
 * Word error. The table-driven tests start each row from new shapes, so rows do not depend on each
 * other. Truth values read as -1 and 0, not 1 and 0.
 */
#include "shapes_fixture.h"

using namespace shapes_test;
using ole::Late;
using ole::Variant;

namespace {
// One row of the put-and-read table. The value put and the value read may differ in type: a double
// 0.0 put into Transparency must read back as a single.
struct MemberCase {
  const char* path;  // members from the shape, the last one put and read
  Variant value;
  Variant readBack;  // empty: refused with 5843
};

// Walks "Line.ForeColor" from the shape and returns the last object and member name.
std::pair<Late, std::string> walk(Late shape, const std::string& path) {
  Late at = shape;
  size_t from = 0;
  // For "Line.ForeColor.RGB" the dots at 4 and 14 yield the objects Line and ForeColor, and the
  // rest from 15 on, "RGB", is left as the member. A path without a dot never enters the loop and
  // returns the shape itself.
  for (size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1)
    at = at[path.substr(from, dot - from).c_str()];
  return {at, path.substr(from)};
}
}  // namespace

// What the Format AutoShape and Format Picture dialogs write, as the recorder writes it.
TEST_F(ShapesFixture, FormatMembersReadBackWhatIsSetAndRefuseOtherValues) {
  const std::vector<MemberCase> cases = {
      {"Line.DashStyle", Variant(4), Variant(4)},  // msoLineDash
      {"Line.DashStyle", Variant(0), Variant()},
      {"Line.DashStyle", Variant(-2), Variant()},  // mixed is read, never set
      {"Line.Style", Variant(3), Variant(3)},      // msoLineThinThick
      {"Line.Style", Variant(6), Variant()},
      {"Line.Transparency", Variant(0.5f), Variant(0.5f)},
      {"Line.Transparency", Variant(1.5f), Variant()},
      {"Line.BackColor.RGB", Variant(255), Variant(255)},
      {"Fill.Transparency", Variant(0.0), Variant(0.0f)},
      {"Fill.Transparency", Variant(-0.1), Variant()},
      {"Line.ForeColor.SchemeColor", Variant(10), Variant(10)},
      {"Fill.ForeColor.SchemeColor", Variant(8), Variant(8)},
      {"Line.ForeColor.SchemeColor", Variant(7), Variant()},
      {"Line.ForeColor.SchemeColor", Variant(64), Variant()},
      {"WrapFormat.Side", Variant(2), Variant(2)},  // wdWrapRight
      {"WrapFormat.Side", Variant(4), Variant()},
      {"WrapFormat.DistanceTop", Variant(5.5), Variant(5.5f)},
      {"WrapFormat.DistanceBottom", Variant(0.0), Variant(0.0f)},
      {"WrapFormat.DistanceLeft", Variant(9.07f), Variant(9.07f)},
      {"WrapFormat.DistanceRight", Variant(-1), Variant()},
      {"WrapFormat.AllowOverlap", Variant(0), Variant(0)},
      {"LockAspectRatio", Variant(-1), Variant(-1)},
      {"LockAspectRatio", Variant(3), Variant()},
      {"LockAnchor", Variant(-1), Variant(-1)},
      {"LayoutInCell", Variant(0), Variant(0)},
      {"TextFrame.MarginLeft", Variant(7.09f), Variant(7.09f)},
      {"TextFrame.MarginTop", Variant(0), Variant(0.0f)},
      {"TextFrame.MarginBottom", Variant(-3.6), Variant()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A new rectangle for each row, so a value set by one row can't make the next one pass.
    Late shape = addRectangle();
    auto [object, member] = walk(shape, c.path);
    // An empty readBack means the put itself must fail, so there is nothing to read afterwards.
    if (c.readBack.isEmpty()) {
      expectWordError(5843, [&] { object.put(member.c_str(), c.value); });
      continue;
    }
    object.put(member.c_str(), c.value);
    Late back = object[member.c_str()];
    EXPECT_EQ(back.variant().type(), c.readBack.type());
    // Exact equality is meant. 9.07 points are 181.4 twips, so a distance rounded to whole twips
    // would fail here.
    EXPECT_EQ(back.toDouble(), c.readBack.toDouble());
  }
  // A scheme colour is a colour: SchemeColor 10 is red.
  Late shape = addRectangle();
  shape["Line"]["ForeColor"].put("SchemeColor", Variant(10));
  // Red is the lowest byte of an RGB value, so pure red is 255.
  EXPECT_EQ(shape["Line"]["ForeColor"]["RGB"].toLong(), 255);
  shape["Line"]["ForeColor"].put("RGB", Variant(0x123456));
  // Setting a plain RGB colour drops the scheme colour, which then reads 0 rather than the earlier
  // 10.
  EXPECT_EQ(shape["Line"]["ForeColor"]["SchemeColor"].toLong(), 0);
}

TEST_F(ShapesFixture, ShapesStartWithWordsDefaults) {
  Late rect = addRectangle();
  Late pic = addPicture();
  // The default depends on the kind of shape: a picture keeps its proportions, a drawn rectangle
  // does not.
  EXPECT_EQ(rect["LockAspectRatio"].toLong(), 0);
  EXPECT_EQ(pic["LockAspectRatio"].toLong(), -1);
  EXPECT_EQ(rect["Line"]["DashStyle"].toLong(), 1);
  EXPECT_EQ(rect["Line"]["Style"].toLong(), 1);
  EXPECT_EQ(rect["WrapFormat"]["Side"].toLong(), 0);
  EXPECT_EQ(rect["WrapFormat"]["DistanceTop"].toSingle(), 0.0f);
  EXPECT_EQ(rect["WrapFormat"]["DistanceLeft"].toSingle(), 9.0f);
  EXPECT_EQ(rect["HorizontalFlip"].toLong(), 0);
  // The side margin is a tenth of an inch, 0.1 * 72 = 7.2 points, and the bottom one half of that.
  EXPECT_EQ(rect["TextFrame"]["MarginLeft"].toSingle(), 7.2f);
  EXPECT_EQ(rect["TextFrame"]["MarginBottom"].toSingle(), 3.6f);
  EXPECT_EQ(pic["PictureFormat"]["ColorType"].toLong(), 1);  // msoPictureAutomatic
  pic["PictureFormat"].put("ColorType", Variant(2));
  EXPECT_EQ(pic["PictureFormat"]["ColorType"].toLong(), 2);
  expectWordError(5843, [&] { pic["PictureFormat"].put("ColorType", Variant(5)); });
}

TEST_F(ShapesFixture, FlipTurnsTheShapeOverEachTime) {
  Late shape = addRectangle();
  shape.call("Flip", {0});  // msoFlipHorizontal
  EXPECT_EQ(shape["HorizontalFlip"].toLong(), -1);
  EXPECT_EQ(shape["VerticalFlip"].toLong(), 0);
  // A second flip in the same direction undoes the first: the call toggles and does not set.
  shape.call("Flip", {0});
  EXPECT_EQ(shape["HorizontalFlip"].toLong(), 0);
  shape.call("Flip", {1});
  // The two directions are kept apart, so the vertical flip turns on while the horizontal one
  // stays off.
  EXPECT_EQ(shape["VerticalFlip"].toLong(), -1);
  expectWordError(5843, [&] { shape.call("Flip", {2}); });
}

TEST_F(ShapesFixture, ZOrderMovesTheShapeAmongTheOthers) {
  // Shapes(1) lies at the back and Shapes(3) at the front, so "forward" on the first of a, b, c
  // swaps it with its neighbour and gives b, a, c. Moving the front shape forward changes nothing.
  // Commands 4 and 5 concern the text layer and leave the order among the shapes as it was.
  struct Case {
    const char* name;
    int32_t shape;  // the one moved (by its first place)
    int32_t cmd;
    std::vector<const char16_t*> order;  // Shapes(1), (2), (3) afterwards
  };
  const std::vector<Case> cases = {
      {"to the front", 1, 0, {u"b", u"c", u"a"}},
      {"to the back", 3, 1, {u"c", u"a", u"b"}},
      {"forward", 1, 2, {u"b", u"a", u"c"}},
      {"forward at the front", 3, 2, {u"a", u"b", u"c"}},
      {"backward", 2, 3, {u"b", u"a", u"c"}},
      {"in front of the text", 2, 4, {u"a", u"b", u"c"}},
      {"behind the text", 2, 5, {u"a", u"b", u"c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (shapes()["Count"].toLong() > 0) shapes().call("Item", {1}).call("Delete");
    // Each row starts again from a, b, c, since the row before may have left another order.
    for (const char16_t* n : {u"a", u"b", u"c"}) addRectangle().put("Name", Variant(n));
    Late moved = shapes().call("Item", {c.shape});
    moved.call("ZOrder", {ole::Named{"ZOrderCmd", c.cmd}});
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(shapes().call("Item", {i + 1})["Name"].toString(), c.order[i]);
    // Positions are counted anew after a move, so the first shape is at 1 whichever one it is.
    EXPECT_EQ(shapes().call("Item", {1})["ZOrderPosition"].toLong(), 1);
  }
  Late shape = shapes().call("Item", {1});
  expectWordError(5843, [&] { shape.call("ZOrder", {6}); });
  // The refused command has left three shapes with their positions intact.
  EXPECT_EQ(shapes().call("Item", {3})["ZOrderPosition"].toLong(), 3);
}

TEST_F(ShapesFixture, AnInlinePictureConvertedToAShapeLeavesTheText) {
  Late content = Late(eword::content::contentRange(doc));
  content.put("Text", Variant(u"Avant\rApres"));
  // "Apres" starts at 6, after five letters and the paragraph mark, so 8 is a point inside the
  // word, between "Ap" and "res".
  Late at = Late(eword::content::range(doc, Variant(8), Variant(8)));
  inlineShapes().call("AddPicture",
                      {kPicture, Variant::boolean(false), Variant::boolean(true), at.variant()});
  // Read before the conversion, because the inline shape is gone afterwards.
  float width = inlineShapes().call("Item", {1})["Width"].toSingle();
  Late shape = inlineShapes().call("Item", {1}).call("ConvertToShape");
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 0);
  EXPECT_EQ(shapes()["Count"].toLong(), 1);
  EXPECT_EQ(Late(eword::content::contentRange(doc))["Text"].toString(), u"Avant\rApres\r");
  EXPECT_EQ(shape["Type"].toLong(), 13);  // msoPicture
  EXPECT_EQ(shape["Width"].toSingle(), width);
  EXPECT_EQ(shape["WrapFormat"]["Type"].toLong(), 3);  // wdWrapNone
  // The anchor is the start of the paragraph, 6, and not the place of the picture at 8.
  EXPECT_EQ(shape["Anchor"]["Start"].toLong(), 6);     // its paragraph
  shape.call("ConvertToInlineShape");
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 1);
  // What is no picture stays in the text.
  inlineShapes().call("AddHorizontalLineStandard");
  // The check needs the horizontal line to be Item 1, ahead of the picture that was just put back
  // in the text.
  expectWordError(4605, [&] { inlineShapes().call("Item", {1}).call("ConvertToShape"); });
}

// Format Picture on an inline picture: its fill, outline and the lock of its ratio, kept when it
// becomes a floating shape and back.
TEST_F(ShapesFixture, AnInlinePictureHasFillOutlineAndRatioLock) {
  inlineShapes().call("AddPicture", {kPicture});
  Late pic = inlineShapes().call("Item", {1});
  EXPECT_EQ(pic["Fill"]["Visible"].toLong(), 0);
  EXPECT_EQ(pic["Line"]["Visible"].toLong(), 0);
  EXPECT_EQ(pic["LockAspectRatio"].toLong(), -1);
  pic["Line"].put("Visible", Variant(-1));
  pic["Line"].put("Weight", Variant(1.5));
  pic["Line"]["ForeColor"].put("RGB", Variant(255));
  // Setting the transparency must not make the hidden fill visible; the converted shape is checked
  // for that below.
  pic["Fill"].put("Transparency", Variant(0.0));
  pic.put("LockAspectRatio", Variant(0));
  // The refused dash style comes after the valid settings, so the checks below also show that it
  // did not disturb them.
  expectWordError(5843, [&] { pic["Line"].put("DashStyle", Variant(13)); });
  // The conversion returns a new object, and the later steps work on that one and no longer on
  // pic.
  Late shape = pic.call("ConvertToShape");
  EXPECT_EQ(shape["Line"]["Visible"].toLong(), -1);
  EXPECT_EQ(shape["Line"]["Weight"].toSingle(), 1.5f);
  EXPECT_EQ(shape["Line"]["ForeColor"]["RGB"].toLong(), 255);
  EXPECT_EQ(shape["Fill"]["Visible"].toLong(), 0);
  EXPECT_EQ(shape["LockAspectRatio"].toLong(), 0);
  Late back = shape.call("ConvertToInlineShape");
  EXPECT_EQ(back["Line"]["Weight"].toSingle(), 1.5f);
  EXPECT_EQ(back["LockAspectRatio"].toLong(), 0);
}

TEST_F(ShapesFixture, TheSelectedShapesRangeTakesTheNewMembers) {
  addRectangle().call("Select");
  Late range = Late(word->application())["Selection"]["ShapeRange"];
  range.put("LockAspectRatio", Variant(-1));
  range.call("Flip", {1});
  range.call("ZOrder", {5});
  range["Line"].put("DashStyle", Variant(2));
  // The shape is fetched again from the document, so the checks show that the calls on the range
  // reached the shape itself.
  Late shape = shapes().call("Item", {1});
  EXPECT_EQ(shape["LockAspectRatio"].toLong(), -1);
  EXPECT_EQ(shape["VerticalFlip"].toLong(), -1);
  EXPECT_EQ(shape["Line"]["DashStyle"].toLong(), 2);
}

// The split window of View > Header and Footer's recording, and Document.Characters.
TEST_F(ShapesFixture, ASplitWindowHasTwoPanesUntilOneIsClosed) {
  Late window = Late(word->application())["ActiveWindow"];
  EXPECT_EQ(window["View"]["SplitSpecial"].toLong(), 0);
  EXPECT_EQ(window["Panes"]["Count"].toLong(), 1);
  // The last pane can't be closed, and asking for a pane that does not exist gives a different
  // error, 5941.
  expectWordError(4605, [&] { window["Panes"].call("Item", {1}).call("Close"); });
  expectWordError(5941, [&] { window["Panes"].call("Item", {2}); });
  window["View"].put("SplitSpecial", Variant(1));  // wdPanePrimaryHeader
  EXPECT_EQ(window["Panes"]["Count"].toLong(), 2);
  window["Panes"].call("Item", {2}).call("Close");
  // Closing the second pane also resets SplitSpecial: the pane count and this property must change
  // together, in both directions.
  EXPECT_EQ(window["View"]["SplitSpecial"].toLong(), 0);
  EXPECT_EQ(window["Panes"]["Count"].toLong(), 1);
  expectWordError(5843, [&] { window["View"].put("SplitSpecial", Variant(21)); });
  Late(eword::content::contentRange(doc)).put("Text", Variant(u"abc"));
  Late chars = Late(word->application())["ActiveDocument"]["Characters"];
  // Three letters and the closing paragraph mark make four characters.
  EXPECT_EQ(chars["Count"].toLong(), 4);
  EXPECT_EQ(chars.call("Item", {2})["Text"].toString(), u"b");
}
