#include <gtest/gtest.h>

#include "platform/word/model/shapes/drawing.h"
#include "platform/word/model/shapes/shape_editing.h"
#include "shapes_fixture.h"

namespace shapes_test {
namespace {

using ole::Late;
using ole::Variant;
namespace m = eword::model;

class InlineShapesTest : public ShapesFixture {
 protected:
  void SetUp() override { model().insertText(m::kMainStory, 0, u"Salto Angel"); }
  m::Pos mainSize() { return model().mainStory().size(); }
  // The position of inline shape i (from 1), read in the model.
  m::Pos positionOf(int i) {
    const auto& d = m::shapes::drawingOf(model());
    return d.objectsIn(model(), m::kMainStory)[static_cast<size_t>(i - 1)].first;
  }
};

TEST_F(InlineShapesTest, EachKindReportsItsTypeAndTakesOnePosition) {
  struct Case {
    const char* what;
    std::function<Late()> add;
    int32_t type;
  };
  std::vector<Case> cases = {
      {"embedded picture", [&] { return inlineShapes().call("AddPicture", {kPicture}); }, 3},
      {"linked picture",
       [&] {
         return inlineShapes().call("AddPicture", {kPicture, Variant::boolean(true)});
       },
       4},
      {"linked and saved",
       [&] {
         return inlineShapes().call("AddPicture",
                                    {kPicture, Variant::boolean(true), Variant::boolean(true)});
       },
       4},
      {"horizontal line", [&] { return inlineShapes().call("AddHorizontalLineStandard"); }, 6},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    m::Pos before = mainSize();
    Late s = cases[i].add();
    EXPECT_EQ(s["Type"].toLong(), cases[i].type) << cases[i].what;
    EXPECT_EQ(mainSize(), before + 1) << cases[i].what;
    EXPECT_EQ(inlineShapes()["Count"].toLong(), static_cast<int32_t>(i + 1));
  }
}

TEST_F(InlineShapesTest, APictureGoesWhereTheRangeSaysAndReplacesWhatItCovers) {
  m::Pos size = mainSize();  // "Salto Angel" + paragraph mark
  auto r = model().track(m::kMainStory, 5, 5);
  (void)r;
  m::ObjectId id = m::shapes::addInlinePicture(model(), m::kMainStory, 5, 5,
                                               m::shapes::loadPicture(kPicture, false, false));
  EXPECT_EQ(mainSize(), size + 1);
  EXPECT_EQ(model().mainStory().at(5).ch, m::kInlineObject);
  EXPECT_EQ(model().mainStory().at(5).object, id);
  // Over a stretch: the stretch goes, the picture takes its place.
  m::shapes::addInlinePicture(model(), m::kMainStory, 0, 5,
                              m::shapes::loadPicture(kPicture, false, false));
  EXPECT_EQ(mainSize(), size + 1 - 5 + 1);
  EXPECT_EQ(model().mainStory().at(0).ch, m::kInlineObject);
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 2);
  EXPECT_EQ(positionOf(1), 0);
  EXPECT_EQ(positionOf(2), 1);
}

TEST_F(InlineShapesTest, InlineShapesAreCountedInTheOrderOfTheText) {
  inlineShapes().call("AddHorizontalLineStandard");  // at the start: no selection in the text
  m::shapes::addInlinePicture(model(), m::kMainStory, 0, 0,
                              m::shapes::loadPicture(kPicture, false, false));
  EXPECT_EQ(inlineShapes().call("Item", {1})["Type"].toLong(), 3);
  EXPECT_EQ(inlineShapes()({2})["Type"].toLong(), 6);
  expectWordError(
      5941, [&] { inlineShapes().call("Item", {3}); }, "item 3");
  expectWordError(
      5941, [&] { inlineShapes().call("Item", {0}); }, "item 0");
}

TEST_F(InlineShapesTest, AnEmbeddedPictureFromAFileHasNoTextEffect) {
  Late pic = inlineShapes().call("AddPicture", {kPicture});
  expectWordError(
      4605, [&] { pic["TextEffect"]["Text"]; }, "picture TextEffect");
  Late line = inlineShapes().call("AddHorizontalLineStandard");
  expectWordError(
      4605, [&] { line["TextEffect"]["Text"]; }, "line TextEffect");
  EXPECT_EQ(pic["PictureFormat"]["Contrast"].toSingle(), 0.5f);
  EXPECT_EQ(pic["Width"].toSingle(), 240.0f);
  EXPECT_EQ(pic["Height"].toSingle(), 180.0f);
}

TEST_F(InlineShapesTest, AWordArtConvertedInlineIsAPictureThatAnswersItsText) {
  Late w = addWordArt(shapes(), u"Salto");
  Late inl = w.call("ConvertToInlineShape");
  EXPECT_EQ(inl["Type"].toLong(), 3);
  EXPECT_EQ(inl["TextEffect"]["Text"].toString(), u"Salto");
  EXPECT_EQ(shapes()["Count"].toLong(), 0);
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 1);
  EXPECT_EQ(inlineShapes().call("Item", {1})["TextEffect"]["Text"].toString(), u"Salto");
  EXPECT_EQ(positionOf(1), 0);  // at the start of the anchoring paragraph
}

TEST_F(InlineShapesTest, OnlyPicturesAndWordArtGoInline) {
  Late picture = addPicture();
  Late linked = addPicture(true);
  EXPECT_EQ(picture.call("ConvertToInlineShape")["Type"].toLong(), 3);
  EXPECT_EQ(linked.call("ConvertToInlineShape")["Type"].toLong(), 4);
  Late rect = addRectangle();
  Late box = addTextbox();
  expectWordError(
      4605, [&] { rect.call("ConvertToInlineShape"); }, "AutoShape");
  expectWordError(
      4605, [&] { box.call("ConvertToInlineShape"); }, "text box");
  EXPECT_EQ(shapes()["Count"].toLong(), 2);
  expectWordError(
      5825, [&] { picture["Name"]; }, "converted shape");
}

TEST_F(InlineShapesTest, DeletingAnInlineShapeOrItsCharacterRemovesIt) {
  Late a = inlineShapes().call("AddPicture", {kPicture});
  Late b = inlineShapes().call("AddHorizontalLineStandard");
  m::Pos size = mainSize();
  a.call("Delete");
  EXPECT_EQ(mainSize(), size - 1);
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 1);
  expectWordError(
      5825, [&] { a["Type"]; }, "deleted");
  m::Pos at = positionOf(1);
  model().erase(m::kMainStory, at, at + 1);  // the learner deletes the character
  EXPECT_EQ(inlineShapes()["Count"].toLong(), 0);
  expectWordError(
      5825, [&] { b["Type"]; }, "erased");
  EXPECT_TRUE(m::shapes::drawingOf(model()).objects().empty());
}

TEST_F(InlineShapesTest, InsertingTextBeforeAnInlineShapeMovesIt) {
  inlineShapes().call("AddHorizontalLineStandard");
  EXPECT_EQ(positionOf(1), 0);
  model().insertText(m::kMainStory, 0, u"abc");
  EXPECT_EQ(positionOf(1), 3);
}

}  // namespace
}  // namespace shapes_test
