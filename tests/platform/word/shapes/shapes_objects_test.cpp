#include <gtest/gtest.h>

#include <cmath>

#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "shapes_fixture.h"

namespace shapes_test {
namespace {

using ole::Late;
using ole::Variant;

// ---------------------------------------------------------------- creation and names

TEST_F(ShapesFixture, NewShapesAreNamedAndNumberedAsWordNumbersThem) {
  struct Add {
    std::function<Late()> add;
    const char16_t* name;
    int32_t type;
    int32_t autoShapeType;
  };
  std::vector<Add> adds = {
      {[&] { return addShape(9); }, u"Oval 2", 1, 9},
      {[&] { return addShape(1); }, u"Rectangle 3", 1, 1},
      {[&] { return addShape(108); }, u"AutoShape 4", 1, 108},
      {[&] { return addTextbox(); }, u"Text Box 5", 17, 1},
      {[&] { return addPicture(); }, u"Picture 6", 13, 1},
      {[&] { return addWordArt(shapes()); }, u"WordArt 7", 15, 138},
      {[&] { return addPicture(true); }, u"Picture 8", 11, 1},
      {[&] { return addShape(5); }, u"AutoShape 9", 1, 5},
  };
  for (size_t i = 0; i < adds.size(); ++i) {
    Late s = adds[i].add();
    EXPECT_EQ(s["Name"].toString(), adds[i].name);
    EXPECT_EQ(s["Type"].toLong(), adds[i].type) << text::utf8(adds[i].name);
    EXPECT_EQ(s["AutoShapeType"].toLong(), adds[i].autoShapeType) << text::utf8(adds[i].name);
    EXPECT_EQ(shapes()["Count"].toLong(), static_cast<int32_t>(i + 1));
    // Shapes(i) counts them in the order they were drawn.
    EXPECT_EQ(shapes().call("Item", {static_cast<int32_t>(i + 1)})["Name"].toString(),
              adds[i].name);
  }
}

TEST_F(ShapesFixture, ADeletedShapesNumberIsNotGivenAgain) {
  addRectangle();            // Rectangle 2
  addRectangle()["Delete"];  // Rectangle 3, deleted
  EXPECT_EQ(shapes()["Count"].toLong(), 1);
  EXPECT_EQ(addShape(9)["Name"].toString(), u"Oval 4");
  EXPECT_EQ(shapes().call("Item", {2})["Name"].toString(), u"Oval 4");
}

TEST_F(ShapesFixture, ChangingTheFormKeepsTheNameAndRenamingIsFree) {
  Late s = addRectangle();
  s.put("AutoShapeType", int32_t{108});
  EXPECT_EQ(s["AutoShapeType"].toLong(), 108);
  EXPECT_EQ(s["Name"].toString(), u"Rectangle 2");
  s.put("Name", u"Ellipse 2");
  EXPECT_EQ(shapes().call("Item", {1})["Name"].toString(), u"Ellipse 2");
  expectWordError(
      5843, [&] { s.put("Name", u""); }, "empty name");
  expectWordError(
      5843, [&] { s.put("AutoShapeType", int32_t{138}); }, "not a form");
  expectWordError(
      5843, [&] { s.put("AutoShapeType", int32_t{0}); }, "form 0");
  expectWordError(
      4605, [&] { addPicture().put("AutoShapeType", int32_t{9}); }, "picture form");
}

TEST_F(ShapesFixture, ItemTakesAnIndexOrANameAndRefusesOthers) {
  addRectangle();
  addShape(108);
  EXPECT_EQ(shapes().call("Item", {u"AutoShape 3"})["AutoShapeType"].toLong(), 108);
  EXPECT_EQ(shapes().call("Item", {u"rectangle 2"})["Type"].toLong(), 1);
  EXPECT_EQ(shapes()({2})["Name"].toString(), u"AutoShape 3");  // Item is the default member
  EXPECT_EQ(shapes().call("Item", {1.6})["Name"].toString(), u"AutoShape 3");  // rounded
  for (Variant bad :
       {Variant(int32_t{0}), Variant(int32_t{3}), Variant(int32_t{-1}), Variant(u"Rectangle 9")}) {
    expectWordError(
        5941, [&] { shapes().call("Item", {bad}); }, "missing member");
  }
}

TEST_F(ShapesFixture, AddingRefusesValuesWordRefuses) {
  expectWordError(
      5843, [&] { addShape(0); }, "form 0");
  expectWordError(
      5843, [&] { addShape(138); }, "not primitive");
  expectWordError(
      5843,
      [&] {
        shapes().call("AddShape", {1, 0, 0, -5, 10});
      },
      "negative width");
  expectWordError(
      5843,
      [&] {
        shapes().call("AddTextbox", {0, 0, 0, 5, 10});
      },
      "orientation");
  expectWordError(
      5843,
      [&] {
        shapes().call("AddTextEffect", {30, u"x", u"Arial", 36, 0, 0, 0, 0});
      },
      "preset 30");
  EXPECT_EQ(shapes()["Count"].toLong(), 0);
}

// ---------------------------------------------------------------- sizes and positions

struct SizeCase {
  double given;
  uint32_t bits;
};
// Names the case by its value: the default printer shows the bytes, padding included, which
// change from run to run.
void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.given;
}

class SingleSizes : public ShapesFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SingleSizes, SizesAndPositionsAreKeptInSinglePrecision) {
  const auto& c = GetParam();
  Late s = addRectangle();
  for (const char* member : {"Height", "Width", "Left", "Top"}) {
    s.put(member, c.given);  // a Double from the caller
    EXPECT_EQ(bitsOf(s[member]), c.bits) << member << " " << c.given;
    EXPECT_EQ(bitsOf(shapes().call("Item", {1})[member]), c.bits) << member;
  }
}

INSTANTIATE_TEST_SUITE_P(CheckedValues, SingleSizes,
                         ::testing::Values(SizeCase{56.7, 0x4262CCCD}, SizeCase{283.45, 0x438DB99A},
                                           SizeCase{28.35, 0x41E2CCCD}, SizeCase{28.1, 0x41E0CCCD},
                                           SizeCase{28.8, 0x41E66666}, SizeCase{28.65, 0x41E53333},
                                           SizeCase{141.75, 0x430DC000}, SizeCase{144, 0x43100000},
                                           SizeCase{141.85, 0x430DD99A},
                                           SizeCase{143.3, 0x430F4CCD}, SizeCase{53.8, 0x42573333},
                                           SizeCase{14.75, 0x416C0000}, SizeCase{354.4, 0x43B13333},
                                           SizeCase{360, 0x43B40000}, SizeCase{255.15, 0x437F2666},
                                           SizeCase{252, 0x437C0000}, SizeCase{28.4, 0x41E33333},
                                           SizeCase{85.05, 0x42AA199A}, SizeCase{85.1, 0x42AA3333},
                                           SizeCase{85, 0x42AA0000}));

TEST_F(ShapesFixture, TheArgumentsOfAddShapeAreTheSizesReadBack) {
  Late s = shapes().call("AddShape", {1, 53.8, 14.75, 141.75, 28.35});
  EXPECT_EQ(bitsOf(s["Left"]), 0x42573333u);
  EXPECT_EQ(bitsOf(s["Top"]), 0x416C0000u);
  EXPECT_EQ(bitsOf(s["Width"]), 0x430DC000u);
  EXPECT_EQ(bitsOf(s["Height"]), 0x41E2CCCDu);
  expectWordError(
      5843, [&] { s.put("Height", -1.0); }, "negative height");
  s.put("Left", -12.5);  // a position may be negative
  EXPECT_EQ(s["Left"].toSingle(), -12.5f);
}

TEST_F(ShapesFixture, PositionsAreMeasuredFromThePageUnlessAnAnchorIsGiven) {
  Late s = addRectangle();
  EXPECT_EQ(s["RelativeHorizontalPosition"].toLong(), 1);
  EXPECT_EQ(s["RelativeVerticalPosition"].toLong(), 1);
  s.put("RelativeVerticalPosition", int32_t{2});
  EXPECT_EQ(s["RelativeVerticalPosition"].toLong(), 2);
  for (int32_t r : {0, 1, 2, 3}) {
    s.put("RelativeHorizontalPosition", r);
    EXPECT_EQ(s["RelativeHorizontalPosition"].toLong(), r);
  }
  expectWordError(
      5843, [&] { s.put("RelativeHorizontalPosition", int32_t{4}); }, "h 4");
  expectWordError(
      5843, [&] { s.put("RelativeVerticalPosition", int32_t{-1}); }, "v -1");
}

TEST_F(ShapesFixture, RotationIsKeptBetween0And360) {
  Late s = addPicture();
  for (auto [given, read] : {std::pair{180.0, 180.0f},
                             {-180.0, 180.0f},
                             {-90.0, 270.0f},
                             {450.0, 90.0f},
                             {360.0, 0.0f},
                             {12.5, 12.5f}}) {
    s.put("Rotation", given);
    EXPECT_EQ(s["Rotation"].toSingle(), read) << given;
    EXPECT_EQ(s["Rotation"].variant().type(), ole::VarType::R4);
  }
}

// ---------------------------------------------------------------- fill, line, colour

TEST_F(ShapesFixture, FillAndOutlineStartAsWordDrawsEachKind) {
  struct Case {
    const char* kind;
    Late shape;
    int32_t fill;
    int32_t line;
  };
  std::vector<Case> cases = {{"AutoShape", addShape(108), -1, -1},
                             {"text box", addTextbox(), -1, -1},
                             {"picture", addPicture(), 0, 0}};
  for (auto& c : cases) {
    EXPECT_EQ(c.shape["Fill"]["Visible"].toLong(), c.fill) << c.kind;
    EXPECT_EQ(c.shape["Line"]["Visible"].toLong(), c.line) << c.kind;
    EXPECT_EQ(c.shape["Line"]["Weight"].toSingle(), 0.75f) << c.kind;
    EXPECT_EQ(c.shape["Line"]["ForeColor"]["RGB"].toLong(), 0) << c.kind;
  }
}

TEST_F(ShapesFixture, ARedCloudCalloutWithoutFillReadsBackAsSet) {
  Late s = addRectangle();
  s.put("AutoShapeType", int32_t{108});
  s["Fill"].put("Visible", int32_t{0});
  s["Line"].put("Visible", Variant::boolean(true));
  s["Line"]["ForeColor"].put("RGB", int32_t{255});
  s["Line"].put("Weight", 1.25);
  Late again = shapes().call("Item", {1});
  EXPECT_EQ(again["AutoShapeType"].toLong(), 108);
  EXPECT_EQ(again["Fill"]["Visible"].toLong(), 0);
  EXPECT_EQ(again["Line"]["Visible"].toLong(), -1);
  EXPECT_EQ(again["Line"]["ForeColor"]["RGB"].toLong(), 255);
  EXPECT_EQ(again["Line"]["ForeColor"].variant().isObject(), true);
  EXPECT_EQ(Late(again["Line"]["ForeColor"].variant().value()).toLong(), 255);  // RGB is default
  EXPECT_EQ(again["Line"]["Weight"].toDouble(), 1.25);
  again["Line"].put("Weight", 1.0);
  EXPECT_EQ(again["Line"]["Weight"].toDouble(), 1.0);
  s["Fill"]["ForeColor"].put("RGB", int32_t{0xFF0000});
  EXPECT_EQ(s["Fill"]["ForeColor"]["RGB"].toLong(), 0xFF0000);
  // msoCTrue counts as true.
  s["Fill"].put("Visible", int32_t{1});
  EXPECT_EQ(s["Fill"]["Visible"].toLong(), -1);
}

TEST_F(ShapesFixture, ColourAndOutlineRefuseValuesOutOfRange) {
  Late s = addRectangle();
  expectWordError(
      5843, [&] { s["Line"]["ForeColor"].put("RGB", int32_t{0x1000000}); }, "rgb");
  expectWordError(
      5843, [&] { s["Line"]["ForeColor"].put("RGB", int32_t{-16777216}); }, "auto");
  expectWordError(
      5843, [&] { s["Line"].put("Weight", -0.5); }, "weight");
  expectWordError(
      5843, [&] { s["Fill"].put("Visible", int32_t{2}); }, "tri-state");
  expectWordError(
      5843, [&] { s["Line"].put("Visible", int32_t{-2}); }, "mixed");
}

// ---------------------------------------------------------------- wrapping

TEST_F(ShapesFixture, WrappingTypesReadBackAsSet) {
  Late s = addPicture();
  EXPECT_EQ(s["WrapFormat"]["Type"].toLong(), 3);  // in front of the text
  for (int32_t t : {0, 1, 2, 3, 4, 5, 7}) {
    s["WrapFormat"].put("Type", t);
    EXPECT_EQ(shapes().call("Item", {1})["WrapFormat"]["Type"].toLong(), t);
  }
  for (int32_t bad : {-1, 6, 8}) {
    expectWordError(
        5843, [&] { s["WrapFormat"].put("Type", bad); }, "wrap");
  }
}

// ---------------------------------------------------------------- pictures

TEST_F(ShapesFixture, APictureTakesItsSizeFromTheFileOrFromTheArguments) {
  Late natural = addPicture();
  EXPECT_EQ(natural["Width"].toSingle(), 240.0f);  // 320 px at 96 dpi
  EXPECT_EQ(natural["Height"].toSingle(), 180.0f);
  Late sized = shapes().call(
      "AddPicture", {kPicture, Variant::boolean(false), Variant::boolean(true), 5, 6, 100, 75});
  EXPECT_EQ(sized["Left"].toSingle(), 5.0f);
  EXPECT_EQ(sized["Top"].toSingle(), 6.0f);
  EXPECT_EQ(sized["Width"].toSingle(), 100.0f);
  EXPECT_EQ(sized["Height"].toSingle(), 75.0f);
  Late half = shapes().call("AddPicture", {kPicture, ole::missing, ole::missing, ole::missing,
                                           ole::missing, ole::Named{"Width", 50}});
  EXPECT_EQ(half["Width"].toSingle(), 50.0f);
  EXPECT_EQ(half["Height"].toSingle(), 180.0f);
}

TEST_F(ShapesFixture, PictureSettingsStartAtTheMiddleAndReadBackAsSet) {
  Late s = addPicture();
  Late pf = s["PictureFormat"];
  EXPECT_EQ(pf["Contrast"].toDouble(), 0.5);
  EXPECT_EQ(pf["Brightness"].toDouble(), 0.5);
  for (const char* crop : {"CropLeft", "CropRight", "CropTop", "CropBottom"}) {
    EXPECT_EQ(pf[crop].toSingle(), 0.0f) << crop;
    EXPECT_EQ(pf[crop].toInt(), 0) << crop;
  }
  s["PictureFormat"].put("Contrast", 0.7);
  s["PictureFormat"].put("Brightness", 0.35);
  s["PictureFormat"].put("CropBottom", 12.0);
  Late again = shapes().call("Item", {1})["PictureFormat"];
  EXPECT_EQ(again["Contrast"].toSingle(), 0.7f);
  EXPECT_EQ(again["Brightness"].toSingle(), 0.35f);
  EXPECT_EQ(again["CropBottom"].toSingle(), 12.0f);
  EXPECT_EQ(again["CropTop"].toSingle(), 0.0f);
  for (double bad : {-0.1, 1.01}) {
    expectWordError(
        5843, [&] { again.put("Contrast", bad); }, "contrast");
    expectWordError(
        5843, [&] { again.put("Brightness", bad); }, "brightness");
  }
  again.call("IncrementBrightness", {0.9});
  EXPECT_EQ(again["Brightness"].toSingle(), 1.0f);
}

TEST_F(ShapesFixture, AMissingPictureFileIsWordsFileNotFound) {
  expectWordError(
      5174, [&] { shapes().call("AddPicture", {u"/no/such/folder/x.jpg"}); }, "shape");
  expectWordError(
      5174, [&] { inlineShapes().call("AddPicture", {u"/no/such/x.jpg"}); }, "inline");
  expectWordError(
      5174, [&] { shapes().call("AddPicture", {u""}); }, "empty name");
  EXPECT_EQ(shapes()["Count"].toLong(), 0);
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 0);
}

TEST_F(ShapesFixture, AFileThatIsNoPictureIsRefused) {
  std::u16string notPicture = text::utf16(K72058_SOURCE_DIR "/CMakeLists.txt");
  expectWordError(
      4198, [&] { shapes().call("AddPicture", {notPicture}); }, "text file");
  EXPECT_EQ(shapes()["Count"].toLong(), 0);
}

TEST_F(ShapesFixture, EmbeddedPicturesKeepTheirBytesLinkedOnesTheirPath) {
  addPicture(false);
  addPicture(true);
  shapes().call("AddPicture", {kPicture, Variant::boolean(true), Variant::boolean(true)});
  const auto& d = eword::model::shapes::drawingOf(model());
  ASSERT_EQ(d.shapes().size(), 3u);
  const auto& embedded = *d.shapes()[0].picture;
  const auto& linked = *d.shapes()[1].picture;
  const auto& both = *d.shapes()[2].picture;
  EXPECT_FALSE(embedded.linked);
  EXPECT_EQ(embedded.bytes.size(), 15128u);
  EXPECT_TRUE(embedded.linkPath.empty());
  EXPECT_TRUE(linked.linked);
  EXPECT_TRUE(linked.bytes.empty());
  EXPECT_EQ(linked.linkPath, kPicture);
  EXPECT_EQ(both.bytes.size(), 15128u);
  EXPECT_EQ(both.linkPath, kPicture);
  EXPECT_EQ(shapes().call("Item", {2})["Width"].toSingle(), 240.0f);  // sized from the file
}

// ---------------------------------------------------------------- members that do not apply

TEST_F(ShapesFixture, MembersThatDoNotApplyToTheShapeRaiseWordsError) {
  struct Case {
    const char* what;
    std::function<Late()> shape;
    const char* member;
    bool applies;
  };
  std::vector<Case> cases = {
      {"AutoShape", [&] { return addRectangle(); }, "PictureFormat", false},
      {"AutoShape", [&] { return addRectangle(); }, "TextEffect", false},
      {"AutoShape", [&] { return addRectangle(); }, "TextFrame", true},
      {"text box", [&] { return addTextbox(); }, "PictureFormat", false},
      {"text box", [&] { return addTextbox(); }, "TextFrame", true},
      {"picture", [&] { return addPicture(); }, "TextFrame", false},
      {"picture", [&] { return addPicture(); }, "TextEffect", false},
      {"picture", [&] { return addPicture(); }, "PictureFormat", true},
      {"linked picture", [&] { return addPicture(true); }, "PictureFormat", true},
      {"WordArt", [&] { return addWordArt(shapes()); }, "TextFrame", false},
      {"WordArt", [&] { return addWordArt(shapes()); }, "PictureFormat", false},
      {"WordArt", [&] { return addWordArt(shapes()); }, "TextEffect", true},
  };
  for (auto& c : cases) {
    Late s = c.shape();
    std::string what = std::string(c.what) + "." + c.member;
    if (c.applies) {
      EXPECT_NO_THROW(s[c.member]) << what;
    } else {
      expectWordError(
          4605, [&] { s[c.member]; }, what.c_str());
    }
  }
}

TEST_F(ShapesFixture, ADeletedShapeAnswersObjectDeleted) {
  Late s = addRectangle();
  Late fill = s["Fill"];
  s.call("Delete");
  expectWordError(
      5825, [&] { s["Name"]; }, "name");
  expectWordError(
      5825, [&] { fill["Visible"]; }, "fill");
  expectWordError(
      5825, [&] { s.call("Delete"); }, "delete again");
}

// ---------------------------------------------------------------- text frames and WordArt

TEST_F(ShapesFixture, ATextBoxHasTextOnceItsStoryHoldsMoreThanTheParagraphMark) {
  Late box = addTextbox();
  EXPECT_EQ(box["TextFrame"]["HasText"].toLong(), 0);
  const auto& d = eword::model::shapes::drawingOf(model());
  eword::model::StoryId story = d.shapes()[0].textStory;
  ASSERT_GE(story, 1);
  EXPECT_EQ(model().story(story).kind(), eword::model::StoryKind::TextFrame);
  model().insertText(story, 0, u"loisirs");
  EXPECT_EQ(box["TextFrame"]["HasText"].toLong(), -1);
  // Deleting the box takes its text story with it.
  box.call("Delete");
  EXPECT_FALSE(model().hasStory(story));
}

// Asking an AutoShape for its text frame makes no text of it; text put into the frame does,
// and the shape stays an AutoShape.
TEST_F(ShapesFixture, AnAutoShapeGetsItsTextStoryOnlyWhenTextIsPutInIt) {
  Late s = addRectangle();
  EXPECT_EQ(s["TextFrame"]["HasText"].toLong(), 0);
  EXPECT_EQ(eword::model::shapes::drawingOf(model()).shapes()[0].textStory, -1);
  s["TextFrame"]["TextRange"].put("Text", Variant(u"Inscrits"));
  EXPECT_EQ(s["TextFrame"]["HasText"].toLong(), -1);
  EXPECT_GE(eword::model::shapes::drawingOf(model()).shapes()[0].textStory, 0);
  EXPECT_EQ(s["Type"].toLong(), 1);  // still an AutoShape when it holds text
}

TEST_F(ShapesFixture, WordArtKeepsItsTextAndFont) {
  Late w =
      shapes().call("AddTextEffect", {int32_t{3}, u"Inscriptions", u"Impact", 40,
                                      Variant::boolean(true), Variant::boolean(false), 12, 30});
  EXPECT_EQ(w["Type"].toLong(), 15);
  Late e = w["TextEffect"];
  EXPECT_EQ(e["Text"].toString(), u"Inscriptions");
  EXPECT_EQ(e["FontName"].toString(), u"Impact");
  EXPECT_EQ(e["FontSize"].toSingle(), 40.0f);
  EXPECT_EQ(e["FontBold"].toLong(), -1);
  EXPECT_EQ(e["FontItalic"].toLong(), 0);
  EXPECT_EQ(e["PresetTextEffect"].toLong(), 3);
  EXPECT_EQ(w["Left"].toSingle(), 12.0f);
  EXPECT_EQ(w["Top"].toSingle(), 30.0f);
  EXPECT_GT(w["Width"].toSingle(), 0.0f);
  e.put("Text", u"Loisirs");
  EXPECT_EQ(shapes().call("Item", {1})["TextEffect"]["Text"].toString(), u"Loisirs");
}

}  // namespace
}  // namespace shapes_test
