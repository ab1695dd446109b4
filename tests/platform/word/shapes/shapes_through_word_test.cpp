// The drawing members as a learner's macro and the checks reach them: from the Application,
// through the Document, the Selection and the View.
#include <gtest/gtest.h>

#include <bit>

#include "platform/word/app/word_fixture.h"

namespace shapes_test {
namespace {

using ole::Late;
using ole::Variant;

const std::u16string kPicture = text::utf16(K72058_SOURCE_DIR "/data/exercises/07205820.jpg");

class ShapesThroughWord : public eword::testing::WordTest {
 protected:
  Late app;
  Late doc;
  void SetUp() override {
    WordTest::SetUp();
    app = startWord();
    doc = app["Documents"].call("Add");
    app["ActiveWindow"]["View"].put("Type", int32_t{3});  // print layout
  }
  Late headerShapes() {
    return doc["Sections"].call("Item", {1})["Headers"].call("Item", {1})["Shapes"];
  }
  // What the check of the header WordArt does: select section 1, open the header of the
  // current page, read its shapes, go back to the body and to the start of the line.
  std::pair<int32_t, int32_t> readHeaderLikeTheCheck() {
    app["ActiveDocument"]["Sections"].call("Item", {1})["Range"].call("Select");
    app["ActiveDocument"]["ActiveWindow"]["ActivePane"]["View"].put("SeekView", int32_t{9});
    int32_t count = app["Selection"]["HeaderFooter"]["Shapes"]["Count"].toLong();
    int32_t type =
        count > 0 ? app["Selection"]["HeaderFooter"]["Shapes"].call("Item", {1})["Type"].toLong()
                  : 0;
    app["ActiveWindow"]["ActivePane"]["View"].put("SeekView", int32_t{0});
    app["Selection"].call("HomeKey", {int32_t{5}});
    return {count, type};
  }
};

TEST_F(ShapesThroughWord, TheHeaderOfTheCurrentPageShowsItsWordArt) {
  headerShapes().call("AddTextEffect", {0, u"Corvat", u"Arial Black", 36, 0, 0, 10, 10});
  doc["Shapes"].call("AddShape", {1, 0, 0, 10, 10});
  EXPECT_EQ(readHeaderLikeTheCheck(), std::make_pair(1, 15));
  // Back in the body, the selection is in no header.
  EXPECT_EQ(errorOf([&] { app["Selection"]["HeaderFooter"]; }), 4605);
  EXPECT_EQ(doc["Shapes"]["Count"].toLong(), 1);
}

TEST_F(ShapesThroughWord, AnEmptyHeaderOrATextBoxInItIsWhatTheCheckSees) {
  EXPECT_EQ(readHeaderLikeTheCheck(), std::make_pair(0, 0));
  headerShapes().call("AddTextbox", {1, 0, 0, 50, 20});
  EXPECT_EQ(readHeaderLikeTheCheck(), std::make_pair(1, 17));
}

TEST_F(ShapesThroughWord, TheTextOfATextBoxIsARangeOfItsOwnStory) {
  Late box = doc["Shapes"].call("AddTextbox", {1, 10, 10, 141.75, 28.35});
  Late range = box["TextFrame"]["TextRange"];
  EXPECT_EQ(range["Text"].toString(), u"\r");
  range.put("Text", u"Loisirs");
  range["Font"].put("Size", 14);
  Late again = app["ActiveDocument"]["Shapes"].call("Item", {1})["TextFrame"];
  EXPECT_EQ(again["HasText"].toLong(), -1);
  EXPECT_EQ(again["TextRange"]["Paragraphs"]["Count"].toLong(), 1);
  EXPECT_EQ(text::lcase(again["TextRange"]["Text"].toString()), u"loisirs\r");
  EXPECT_EQ(std::bit_cast<uint32_t>(again["TextRange"]["Font"]["Size"].toSingle()), 0x41600000u);
  // The body of the document did not change.
  EXPECT_EQ(doc["Content"]["Text"].toString(), u"\r");
  // Two paragraphs in the box.
  again["TextRange"].put("Text", u"Loi\rsirs");
  EXPECT_EQ(again["TextRange"]["Paragraphs"]["Count"].toLong(), 2);
}

TEST_F(ShapesThroughWord, ACenteredBoldTextBoxReadsAsTheTextBoxCheckReadsIt) {
  doc["Shapes"].call("AddShape", {1, 0, 0, 10, 10});
  Late box = doc["Shapes"].call("AddTextbox", {1, 10, 10, 85.05, 28.35});
  Late range = box["TextFrame"]["TextRange"];
  range.put("Text", u"Sports");
  range.put("Bold", Variant::boolean(true));
  range["Font"].put("Size", 12);
  range["ParagraphFormat"].put("Alignment", 1);
  Late held = app["ActiveDocument"]["Shapes"].call("Item", {2});
  EXPECT_EQ(held["Type"].toLong(), 17);
  Late frame = held["TextFrame"];
  EXPECT_NE(frame["TextRange"]["Text"].toString(), u"\r");
  EXPECT_NE(frame["TextRange"]["Bold"].toLong(), 0);
  EXPECT_EQ(frame["TextRange"]["Font"]["Size"].toSingle(), 12.0f);
  EXPECT_EQ(frame["TextRange"]["Paragraphs"]["Alignment"].toLong(), 1);
  EXPECT_EQ(std::bit_cast<uint32_t>(held["Width"].toSingle()), 0x42AA199Au);
  EXPECT_EQ(std::bit_cast<uint32_t>(held["Height"].toSingle()), 0x41E2CCCDu);
}

TEST_F(ShapesThroughWord, AnInlinePictureTakesOnePositionOfTheBodyAndSpansABookmark) {
  doc["Content"].put("Text", u"Salto Angel");
  doc["Bookmarks"].call("Add", {u"s01", doc.call("Range", {5, 6}).variant()});  // the space
  Late at = doc.call("Range", {5, 5});
  Late pic =
      doc["InlineShapes"].call("AddPicture", {kPicture, ole::missing, ole::missing, at.variant()});
  EXPECT_EQ(pic["Type"].toLong(), 3);
  EXPECT_EQ(pic["Range"]["Start"].toLong(), 5);
  EXPECT_EQ(pic["Range"]["End"].toLong(), 6);
  EXPECT_EQ(doc["Content"]["End"].toLong(), 13);
  // Inserted at the start of the bookmark, the picture is inside it: two characters now.
  Late s01 = app["ActiveDocument"]["Bookmarks"].call("Item", {u"s01"});
  EXPECT_EQ(s01["End"].toLong() - s01["Start"].toLong(), 2);
  EXPECT_EQ(errorOf([&] {
              app["ActiveDocument"]["InlineShapes"].call("Item", {1})["TextEffect"]["Text"];
            }),
            4605);
}

TEST_F(ShapesThroughWord, ShapesPicturesAndHeadersComeBackFromTheSavedFile) {
  Late s = doc["Shapes"].call("AddShape", {108, 354.4, 255.15, 141.75, 28.35});
  s["Line"]["ForeColor"].put("RGB", 255);
  s["Fill"].put("Visible", 0);
  Late p = doc["Shapes"].call("AddPicture", {kPicture});
  p.put("Rotation", 180);
  p["PictureFormat"].put("Brightness", 0.6);
  p["PictureFormat"].put("CropBottom", 4);
  p["WrapFormat"].put("Type", 0);
  headerShapes().call("AddTextEffect", {0, u"Corvat", u"Arial Black", 36, 0, 0, 10, 10});
  doc["InlineShapes"].call("AddPicture", {kPicture});
  std::u16string file = path("Inscriptions.doc");
  doc.call("SaveAs", {file});
  doc.call("Close");
  Late back = app["Documents"].call("Open", {file});
  EXPECT_EQ(back["Shapes"]["Count"].toLong(), 2);
  Late cloud = back["Shapes"].call("Item", {1});
  EXPECT_EQ(cloud["Name"].toString(), u"AutoShape 2");
  EXPECT_EQ(cloud["AutoShapeType"].toLong(), 108);
  EXPECT_EQ(std::bit_cast<uint32_t>(cloud["Left"].toSingle()), 0x43B13333u);
  EXPECT_EQ(std::bit_cast<uint32_t>(cloud["Top"].toSingle()), 0x437F2666u);
  EXPECT_EQ(cloud["Line"]["ForeColor"]["RGB"].toLong(), 255);
  EXPECT_EQ(cloud["Fill"]["Visible"].toLong(), 0);
  Late picture = back["Shapes"].call("Item", {2});
  EXPECT_EQ(picture["Type"].toLong(), 13);
  EXPECT_EQ(picture["Rotation"].toDouble(), 180.0);
  EXPECT_EQ(picture["PictureFormat"]["Contrast"].toDouble(), 0.5);
  EXPECT_EQ(picture["PictureFormat"]["Brightness"].toSingle(), 0.6f);
  EXPECT_EQ(picture["PictureFormat"]["CropBottom"].toSingle(), 4.0f);
  EXPECT_EQ(picture["WrapFormat"]["Type"].toLong(), 0);
  EXPECT_EQ(
      back["Sections"].call("Item", {1})["Headers"].call("Item", {1})["Shapes"]["Count"].toLong(),
      1);
  EXPECT_EQ(back["InlineShapes"]["Count"].toLong(), 1);
  EXPECT_EQ(back["InlineShapes"].call("Item", {1})["Type"].toLong(), 3);
  EXPECT_EQ(back["Shapes"].call("AddShape", {1, 0, 0, 1, 1})["Name"].toString(), u"Rectangle 5");
}

TEST_F(ShapesThroughWord, ASectionsRangeIsTheBodyAndAHeadersRangeItsOwnStory) {
  doc["Content"].put("Text", u"Inscriptions");
  Late section = doc["Sections"].call("Item", {1});
  EXPECT_EQ(section["Range"]["Start"].toLong(), 0);
  EXPECT_EQ(section["Range"]["End"].toLong(), doc["Content"]["End"].toLong());
  Late header = section["Headers"].call("Item", {1});
  EXPECT_EQ(header["Range"]["Text"].toString(), u"\r");
  header["Range"].put("Text", u"Corvat");
  EXPECT_EQ(
      doc["Sections"].call("Item", {1})["Headers"].call("Item", {1})["Range"]["Text"].toString(),
      u"Corvat\r");
  EXPECT_EQ(doc["Content"]["Text"].toString(), u"Inscriptions\r");
  // The first-page header is made when it is first opened.
  Late first = section["Headers"].call("Item", {2});
  EXPECT_EQ(first["Exists"].toBool(), false);
  EXPECT_EQ(first["Range"]["Text"].toString(), u"\r");
  EXPECT_EQ(first["Exists"].toBool(), true);
}

}  // namespace
}  // namespace shapes_test
