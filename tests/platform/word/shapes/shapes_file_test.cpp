#include <gtest/gtest.h>

#include "platform/word/format/document_file.h"
#include "platform/word/format/shapes_format.h"
#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "shapes_fixture.h"

namespace shapes_test {
namespace {

using ole::Late;
using ole::Variant;
namespace m = eword::model;

TEST(Base64, RoundTripsEveryLengthAndRefusesStrangers) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 255u, 256u}) {
    std::string s = all.substr(0, n);
    std::string e = eword::format::base64Encode(s);
    EXPECT_EQ(e.size() % 4, 0u);
    EXPECT_EQ(eword::format::base64Decode(e), s) << n;
  }
  EXPECT_EQ(eword::format::base64Encode("Man"), "TWFu");
  EXPECT_EQ(eword::format::base64Encode("Ma"), "TWE=");
  EXPECT_EQ(eword::format::base64Encode("M"), "TQ==");
  EXPECT_EQ(eword::format::base64Decode("TW\r\nFu TWE="), "ManMa");
  EXPECT_EQ(eword::format::base64Decode("+/+/\t"), "\xfb\xff\xbf");
  // The URL-safe alphabet, a byte outside ASCII, padding inside a quartet, padding alone.
  for (const char* bad : {"TW!u", "TWE", "TQ==TWFu", "T=Fu", "TW-_", "TW\xc3u", "TW=u", "===="})
    EXPECT_THROW(eword::format::base64Decode(bad), std::invalid_argument) << bad;
}

TEST_F(ShapesFixture, TheDrawingComesBackWholeFromTheDocumentFile) {
  model().insertText(m::kMainStory, 0, u"Inscriptions\r");
  Late r = shapes().call("AddShape", {108, 354.4, 255.15, 141.75, 28.35});
  r.put("Name", u"Nuage");
  r.put("Rotation", 180);
  r.put("RelativeVerticalPosition", 2);
  r["Fill"].put("Visible", 0);
  r["Line"]["ForeColor"].put("RGB", 255);
  r["Line"].put("Weight", 1.25);
  r["WrapFormat"].put("Type", 4);
  r["WrapFormat"].put("Side", 1);
  r["WrapFormat"].put("DistanceLeft", 5.65);
  r["Line"].put("DashStyle", 4);
  r["Line"].put("Style", 2);
  r["Line"].put("Transparency", 0.25);
  r["Line"]["BackColor"].put("RGB", 65280);
  r["Fill"].put("Transparency", 0.5);
  r.call("Flip", {1});
  r.call("ZOrder", {5});
  r.put("LockAspectRatio", -1);
  r.put("LockAnchor", -1);
  r["TextFrame"].put("MarginRight", 2.5);
  Late p = addPicture();
  p["PictureFormat"].put("Contrast", 0.7);
  p["PictureFormat"].put("CropLeft", 3.5);
  p["PictureFormat"].put("ColorType", 3);
  addPicture(true);
  Late box = addTextbox();
  m::StoryId text = m::shapes::drawingOf(model()).shapes()[3].textStory;
  model().insertText(text, 0, u"loisirs");
  addWordArt(header(1)["Shapes"], u"Corvat");
  inlineShapes().call("AddPicture", {kPicture});
  inlineShapes().call("Item", {1})["Line"].put("Weight", 2.25);
  inlineShapes().call("Item", {1}).put("LockAspectRatio", 0);
  addWordArt(shapes(), u"Salto").call("ConvertToInlineShape");
  inlineShapes().call("AddHorizontalLineStandard");
  addRectangle().call("Delete");  // its number stays used

  std::string file = eword::format::serialize(model());
  auto back = eword::format::deserialize(file);
  const auto& before = m::shapes::drawingOf(model());
  auto& after = m::shapes::drawingOf(*back);
  EXPECT_EQ(after.shapes(), before.shapes());
  EXPECT_EQ(after.objects(), before.objects());
  EXPECT_EQ(after.nextNumber(), before.nextNumber());
  EXPECT_EQ(after.objectsIn(*back, m::kMainStory), before.objectsIn(model(), m::kMainStory));
  EXPECT_EQ(back->text(text, 0, back->story(text).size(), false), u"loisirs\r");
  // The whole twips of the position and size survive the text of the file.
  EXPECT_EQ(after.shapes()[0].left.twips(), 7088);
  EXPECT_EQ(after.shapes()[0].top.twips(), 5103);
  EXPECT_EQ(after.shapes()[0].height.twips(), 567);
  // A second save of the loaded document is the same file.
  EXPECT_EQ(eword::format::serialize(*back), file);
  // New shapes go on numbering after the reload.
  m::ShapeId id = m::shapes::addAutoShape(*back, {}, 9, 0, 0, 1, 1);
  EXPECT_EQ(after.find(id)->name, u"Oval " + text::utf16(std::to_string(before.nextNumber())));
}

TEST_F(ShapesFixture, TheFileKeepsAnEmbeddedPicturesBytesAndALinksPathOnly) {
  addPicture(false);
  std::string embedded = eword::format::serialize(model());
  EXPECT_NE(embedded.find(eword::format::base64Encode(
                m::shapes::drawingOf(model()).shapes()[0].picture->bytes)),
            std::string::npos);
  eword::model::Document linkedDoc;
  m::shapes::addPicture(linkedDoc, {}, m::shapes::loadPicture(kPicture, true, false), 0, 0, {}, {});
  std::string linked = eword::format::serialize(linkedDoc);
  EXPECT_EQ(linked.find("\"bytes\""), std::string::npos);
  EXPECT_NE(linked.find(text::utf8(kPicture)), std::string::npos);
  auto back = eword::format::deserialize(linked);
  const auto& pic = *m::shapes::drawingOf(*back).shapes()[0].picture;
  EXPECT_TRUE(pic.linked);
  EXPECT_EQ(pic.linkPath, kPicture);
  EXPECT_EQ(m::shapes::drawingOf(*back).shapes()[0].width, 240.0f);
}

TEST(ShapesFile, ADocumentWithoutDrawingsWritesNoDrawingPart) {
  eword::model::Document doc;
  EXPECT_EQ(eword::format::serialize(doc).find("\"drawing\""), std::string::npos);
}

}  // namespace
}  // namespace shapes_test
