// Question 423 end to end: the header of the current page holds a shape, the first one a text
// effect (WordArt). The check opens the header and, whatever the verdict, goes back to the body
// with the insertion point at the start of the line. The delivered document holds an arrow in
// the body and an empty page header.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

constexpr int32_t wdMainTextStory = 1;

// View, Header and Footer; something drawn in the header; Close.
Action inHeader(const std::function<void(const Late&)>& draw) {
  return [=](const Learner& l) {
    seek(l, wdSeekCurrentPageHeader);
    draw(l.word["Selection"]["HeaderFooter"]["Shapes"]);
    seek(l, wdSeekMainDocument);
  };
}
void wordArt(const Late& shapes) {
  shapes.call("AddTextEffect", {0, u"Horizons Voyages", u"Arial Black", 24, Variant::boolean(false),
                                Variant::boolean(false), 140, 0});
}
void textBox(const Late& shapes) {
  shapes.call("AddTextbox", {msoTextOrientationHorizontal, 140, 0, 198.45, 36});
}
void model(const Learner& l) {
  inHeader(wordArt)(l);
}

using Q0423 = ExerciseCases<423>;
TEST_P(Q0423, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0423,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"A"},
        {"WordArtInTheHeader", model, u""},
        {"TextBoxInTheHeader", inHeader(textBox), u"B"},
        {"PictureInTheHeader", inHeader([](const Late& shapes) {
           shapes.call("AddPicture", {text::utf16(shippedPicture().string())});
         }),
         u"B"},
        {"TextBoxThenWordArt", inHeader([](const Late& shapes) {
           textBox(shapes);
           wordArt(shapes);
         }),
         u"B"},
        {"WordArtThenTextBox", inHeader([](const Late& shapes) {
           wordArt(shapes);
           textBox(shapes);
         }),
         u""},
        {"WordArtInTheBody", [](const Learner& l) { drawWordArt(l, docShapes(l), u"Horizons"); },
         u"A"},
        // The shapes of a header are those of every header and footer of the document.
        {"WordArtInTheFooter",
         [](const Learner& l) {
           seek(l, 10);  // wdSeekCurrentPageFooter
           wordArt(l.word["Selection"]["HeaderFooter"]["Shapes"]);
           seek(l, wdSeekMainDocument);
         },
         u""},
        // Header and Footer left open: the check opens the header itself anyway.
        {"HeaderLeftOpen",
         [](const Learner& l) {
           seek(l, wdSeekCurrentPageHeader);
           wordArt(l.word["Selection"]["HeaderFooter"]["Shapes"]);
         },
         u""},
        {"WordArtDeleted",
         [](const Learner& l) {
           model(l);
           l.word["ActiveDocument"]["Sections"]
               .call("Item", {1})["Headers"]
               .call("Item", {1})["Shapes"]
               .call("Item", {1})
               .call("Delete");
         },
         u"A"},
        {"ArrowDeleted",
         [](const Learner& l) {
           model(l);
           shape(l, 1).call("Delete");
         },
         u"D",
         {},
         true},
    }),
    caseName<Case>);

// Whatever the verdict the view is back in the body, the insertion point at the start of the
// line where section 1 begins; the learner's selection is not given back.
class Q0423View : public ExerciseTest, public ::testing::WithParamInterface<ViewCase> {};
TEST_P(Q0423View, IsBackInTheBody) {
  init(423);
  ASSERT_FALSE(HasFatalFailure());
  const Learner l = learner();
  GetParam().act(l);
  l.paragraph(4).call("Select");  // the learner's selection: the meeting point
  ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(text::utf8(host.cause()), text::utf8(GetParam().cause));
  EXPECT_EQ(seekView(l), wdSeekMainDocument);
  Late selection = l.word["Selection"];
  EXPECT_EQ(selection["StoryType"].toLong(), wdMainTextStory);
  EXPECT_EQ(selection["Start"].toLong(), 0);
  EXPECT_EQ(selection["End"].toLong(), 0);
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0423View,
                         ::testing::Values(ViewCase{"EmptyHeader", [](const Learner&) {}, u"A"},
                                           ViewCase{"WordArt", model, u""},
                                           ViewCase{"TextBox", inHeader(textBox), u"B"}),
                         [](const auto& info) { return std::string(info.param.name); });

using Q0423Errors = ExerciseErrors<423>;
TEST_P(Q0423Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0423Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"SelectFails", [](const Learner& l) { l.fail("Select", 4605); },
                              4605},
                             {"HeaderShapeTypeFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Type", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

// An error after the header was opened leaves it open: the closing step is not run.
TEST_F(ExerciseTest, Q0423ErrorLeavesTheHeaderOpen) {
  init(423);
  ASSERT_FALSE(HasFatalFailure());
  const Learner l = learner();
  model(l);
  l.fail("Type", 5941);
  ASSERT_TRUE(ole::failed(host.testePoint()));
  EXPECT_EQ(seekView(l), wdSeekCurrentPageHeader);
  EXPECT_NE(l.word["Selection"]["StoryType"].toLong(), wdMainTextStory);
}

TEST_F(ExerciseTest, Q0423SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      423, [](const Learner&) {}, u"A", model);
}

}  // namespace
}  // namespace exercises_test
