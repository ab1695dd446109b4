// Question 422 end to end: exactly two floating shapes, each a picture or an AutoShape, the last
// picture among them wrapped square. The delivered document holds an arrow (shape 1) and the
// picture of the falls wrapped in line with the text (7, shape 2).
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

Action wrapped(int32_t i, int32_t type) {
  return [=](const Learner& l) { shape(l, i)["WrapFormat"].put("Type", type); };
}
void deleteArrow(const Learner& l) {
  shape(l, 1).call("Delete");
}

using Q0422 = ExerciseCases<422>;
TEST_P(Q0422, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0422,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"C"},
        {"Square", wrapped(2, wdWrapSquare), u""},
        {"Tight", wrapped(2, wdWrapTight), u"D"},
        {"InFrontOfTheText", wrapped(2, 3), u"D"},
        {"TopAndBottom", wrapped(2, 4), u"D"},
        // The arrow's wrapping does not count.
        {"ArrowSquarePictureInline", wrapped(1, wdWrapSquare), u"C"},
        {"OnlyThePicture", then(deleteArrow, wrapped(1, wdWrapSquare)), u"A"},
        {"ThreeShapes",
         then(wrapped(2, wdWrapSquare),
              [](const Learner& l) { drawShape(l, msoShapeRectangle, 10, 10, 50, 50); }),
         u"A"},
        {"PictureAndTextBox",
         then(deleteArrow,
              [](const Learner& l) {
                wrapped(1, wdWrapSquare)(l);
                drawTextBox(l, 10, 10, 80, 30);
              }),
         u"B"},
        {"WordArtAndPicture",
         then(wrapped(2, wdWrapSquare),
              [](const Learner& l) {
                deleteArrow(l);
                drawWordArt(l, docShapes(l), u"Venezuela");
              }),
         u"B"},
        // Two pictures: only the second one's wrapping counts.
        {"TwoPicturesTheSecondSquare",
         [](const Learner& l) {
           deleteArrow(l);
           floatingPicture(l);
           wrapped(2, wdWrapSquare)(l);
         },
         u""},
        {"TwoPicturesTheFirstSquare",
         [](const Learner& l) {
           deleteArrow(l);
           wrapped(1, wdWrapSquare)(l);
           floatingPicture(l);
           wrapped(2, wdWrapInline)(l);
         },
         u"C"},
        {"CaptionBookmarkDeleted",
         then(wrapped(2, wdWrapSquare), [](const Learner& l) { l.deleteBookmark(u"s01"); }),
         u"D",
         {},
         true},
    }),
    caseName<Case>);

using Q0422Errors = ExerciseErrors<422>;
TEST_P(Q0422Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Q0422Errors,
    ::testing::ValuesIn(std::vector<ErrorCase>{
        // No picture: the wrapping of shape 0 is asked for, which Word does not have.
        {"TwoAutoShapes",
         [](const Learner& l) {
           shape(l, 2).call("Delete");
           drawShape(l, msoShapeRectangle, 10, 10, 50, 50);
         },
         5941},
        {"WrapFormatFails",
         then(wrapped(2, wdWrapSquare), [](const Learner& l) { l.fail("WrapFormat", 4605); }),
         4605},
    }),
    caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0422SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(422, wrapped(2, wdWrapTight), u"D", wrapped(2, wdWrapSquare));
}

}  // namespace
}  // namespace exercises_test
