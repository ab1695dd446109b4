// Question 415 end to end: the size of the first floating shape, compared in single precision
// with the accepted heights (28.35, 28.1, 28.8, 28.65 pt) and widths (141.75, 144, 141.85,
// 143.3 pt). The delivered shape is 56.7 pt high and 283.45 pt wide.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

Action sized(double height, double width) {
  return [height, width](const Learner& l) { setSize(l, 1, height, width); };
}

using Q0415 = ExerciseCases<415>;
TEST_P(Q0415, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0415,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"A"},
        {"OneByFiveCentimetres", sized(28.35, 141.75), u""},
        {"AcceptedPair2", sized(28.1, 144), u""},
        {"AcceptedPair3", sized(28.8, 141.85), u""},
        {"AcceptedPair4", sized(28.65, 143.3), u""},
        {"AcceptedMixed", sized(28.8, 144), u""},
        // The same single-precision number as 28.35: Word keeps it so.
        {"EqualInSinglePrecision", sized(28.350001, 141.75000001), u""},
        {"HeightOnly", [](const Learner& l) { shape(l, 1).put("Height", 28.35); }, u"B"},
        {"WidthOnly", [](const Learner& l) { shape(l, 1).put("Width", 141.75); }, u"B"},
        {"HeightRoundedUp", sized(28.4, 141.75), u"B"},
        // Word keeps whole twips: within half a twip of 1 cm by 5 cm is that size.
        {"WithinHalfATwip", sized(28.351, 141.74), u""},
        {"CentimetersToPoints", sized(28.34646, 141.7323), u""},
        {"WidthRoundedUp", sized(28.35, 141.8), u"B"},
        {"InchesHalfByTwo", sized(36, 144), u"B"},
        // Resized and then set back to the delivered size.
        {"BackToTheFirstSize", sized(56.7, 283.45), u"A"},
        {"ShapeDeleted", [](const Learner& l) { shape(l, 1).call("Delete"); }, u"D", {}, true},
        // Only shape 1 is judged: a second one of the right size does not help.
        {"SecondShapeRightFirstNot",
         [](const Learner& l) { drawShape(l, msoShapeRectangle, 10, 10, 141.75, 28.35); }, u"A"},
    }),
    caseName<Case>);

using Q0415Errors = ExerciseErrors<415>;
TEST_P(Q0415Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0415Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"HeightFails", [](const Learner& l) { l.fail("Height", 5941); },
                              5941},
                             {"WidthFails",
                              [](const Learner& l) {
                                sized(28.35, 141.75)(l);
                                l.fail("Width", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0415SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(415, sized(28.4, 141.75), u"B", sized(28.35, 141.75));
}

}  // namespace
}  // namespace exercises_test
