#include <gtest/gtest.h>

#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "shapes_fixture.h"

namespace shapes_test {
namespace {

using ole::Late;
using ole::Variant;
namespace m = eword::model;

TEST_F(ShapesFixture, HeaderShapesStayOutOfTheDocumentsShapes) {
  addRectangle();
  Late w = addWordArt(header(1)["Shapes"], u"Corvat");
  EXPECT_EQ(w["Type"].toLong(), 15);
  EXPECT_EQ(shapes()["Count"].toLong(), 1);
  EXPECT_EQ(shapes().call("Item", {1})["Type"].toLong(), 1);
  EXPECT_EQ(header(1)["Shapes"]["Count"].toLong(), 1);
  EXPECT_EQ(header(1)["Shapes"].call("Item", {1})["Name"].toString(), u"WordArt 3");
}

TEST_F(ShapesFixture, EveryHeaderAndFooterSeesTheShapesOfAllOfThem) {
  addWordArt(header(1)["Shapes"]);  // primary header
  sections().call("Item", {1})["Footers"].call("Item", {1})["Shapes"].call(
      "AddShape", {1, 0, 0, 10, 10});                         // primary footer
  header(2)["Shapes"].call("AddTextbox", {1, 0, 0, 10, 10});  // first-page header
  for (int32_t i : {1, 2, 3}) {
    EXPECT_EQ(header(i)["Shapes"]["Count"].toLong(), 3) << "header " << i;
  }
  Late footer3 = sections().call("Item", {1})["Footers"].call("Item", {3});
  EXPECT_EQ(footer3["Shapes"]["Count"].toLong(), 3);
  EXPECT_EQ(header(3)["Shapes"].call("Item", {1})["Type"].toLong(), 15);
  EXPECT_EQ(header(3)["Shapes"].call("Item", {3})["Type"].toLong(), 17);
  EXPECT_EQ(shapes()["Count"].toLong(), 0);
  // Each shape is anchored in the story it was added to.
  const auto& d = m::shapes::drawingOf(model());
  const auto& sec = model().sections()[0];
  EXPECT_EQ(d.shapes()[0].anchorStory, sec.headers[0]);
  EXPECT_EQ(d.shapes()[1].anchorStory, sec.footers[0]);
  EXPECT_EQ(d.shapes()[2].anchorStory, sec.headers[1]);
}

TEST_F(ShapesFixture, TheSelectionsHeaderFooterIsFoundFromItsStory) {
  addWordArt(header(1)["Shapes"]);
  const auto& sec = model().sections()[0];
  Late hf(eword::content::headerFooterOfStory(doc, sec.headers[0]));
  EXPECT_EQ(hf["Shapes"]["Count"].toLong(), 1);
  EXPECT_EQ(hf["Shapes"].call("Item", {1})["Type"].toLong(), 15);
  EXPECT_EQ(hf["IsHeader"].toBool(), true);
  EXPECT_EQ(hf["Index"].toLong(), 1);
  Late footer(eword::content::headerFooterOfStory(doc, sec.footers[0]));
  EXPECT_EQ(footer["IsHeader"].toBool(), false);
  expectWordError(
      4605, [&] { eword::content::headerFooterOfStory(doc, m::kMainStory); }, "body");
  // A text box's text in the body is not in a header either.
  Late box = addTextbox();
  m::StoryId text = m::shapes::drawingOf(model()).shapes()[1].textStory;
  expectWordError(
      4605, [&] { eword::content::headerFooterOfStory(doc, text); }, "text box");
}

TEST_F(ShapesFixture, ADocumentHasOneSectionWithThreeHeadersAndThreeFooters) {
  EXPECT_EQ(sections()["Count"].toLong(), 1);
  Late s = sections().call("Item", {1});
  EXPECT_EQ(s["Index"].toLong(), 1);
  EXPECT_EQ(s["Headers"]["Count"].toLong(), 3);
  EXPECT_EQ(s["Headers"].call("Item", {1})["Exists"].toBool(), true);
  EXPECT_EQ(s["Headers"].call("Item", {2})["Exists"].toBool(), false);
  expectWordError(
      5941, [&] { sections().call("Item", {2}); }, "section 2");
  expectWordError(
      5941, [&] { sections().call("Item", {0}); }, "section 0");
  expectWordError(
      5941, [&] { s["Headers"].call("Item", {4}); }, "header 4");
  expectWordError(
      5941, [&] { s["Footers"].call("Item", {0}); }, "footer 0");
}

TEST_F(ShapesFixture, AShapeMovesWithTheTextOfItsStory) {
  model().insertText(m::kMainStory, 0, u"Un\rDeux\r");
  auto& d = m::shapes::drawingOf(model());
  m::ShapeId id = m::shapes::addAutoShape(model(), {m::kMainStory, 5, true}, 1, 0, 0, 10, 10);
  EXPECT_EQ(d.find(id)->anchor, 3);  // the start of "Deux"
  EXPECT_EQ(d.find(id)->relativeHorizontal, 2);
  EXPECT_EQ(d.find(id)->relativeVertical, 2);
  model().insertText(m::kMainStory, 0, u"Zéro\r");
  EXPECT_EQ(d.find(id)->anchor, 8);
  model().erase(m::kMainStory, 0, 5);
  EXPECT_EQ(d.find(id)->anchor, 3);
}

TEST_F(ShapesFixture, ShapesAnchoredInARemovedStoryGoWithIt) {
  Late w = addWordArt(header(2)["Shapes"]);
  m::StoryId story = model().sections()[0].headers[1];
  model().removeStory(story);
  EXPECT_TRUE(m::shapes::drawingOf(model()).shapes().empty());
  expectWordError(
      5825, [&] { w["Name"]; }, "gone with its header");
}

}  // namespace
}  // namespace shapes_test
