// Question 416 end to end: the first floating shape 12.5 cm from the left and 9 cm from the top
// of the page (354.4 and 255.15 pt) when Word measures in centimetres, 5 in and 3.5 in (360 and
// 252 pt) in any other unit, both positions relative to the page. The delivered shape stands at
// 53.8 and 14.75 pt from the column and the paragraph.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

// Format AutoShape, Layout, Advanced: both positions measured from the page.
Action placed(double left, double top, int32_t horizontal = wdRelativeHorizontalPositionPage,
              int32_t vertical = wdRelativeVerticalPositionPage) {
  return [=](const Learner& l) {
    shape(l, 1).put("RelativeHorizontalPosition", horizontal);
    shape(l, 1).put("Left", left);
    shape(l, 1).put("RelativeVerticalPosition", vertical);
    shape(l, 1).put("Top", top);
  };
}
Action inUnit(int32_t unit, const Action& then) {
  return [=](const Learner& l) {
    setMeasurementUnit(l, unit);
    then(l);
  };
}

using Q0416 = ExerciseCases<416>;
TEST_P(Q0416, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0416,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"A"},
        {"CentimetresRight", inUnit(wdCentimeters, placed(354.4, 255.15)), u""},
        {"CentimetresWithInchPositions", inUnit(wdCentimeters, placed(360, 252)), u"B"},
        {"InchesRight", inUnit(wdInches, placed(360, 252)), u""},
        {"InchesWithCentimetrePositions", inUnit(wdInches, placed(354.4, 255.15)), u"B"},
        // Any unit but the centimetre asks for the inch positions.
        {"PointsRight", inUnit(3, placed(360, 252)), u""},
        {"MillimetresWithCentimetrePositions", inUnit(2, placed(354.4, 255.15)), u"B"},
        {"CentimetresLeftRoundedUp", inUnit(wdCentimeters, placed(354.5, 255.15)), u"B"},
        // Word keeps whole twips: one twip off is off, half a twip is not.
        {"CentimetresLeftOneTwipAbove", inUnit(wdCentimeters, placed(354.45, 255.15)), u"B"},
        {"CentimetresLeftWithinHalfATwip", inUnit(wdCentimeters, placed(354.42, 255.13)), u""},
        // CentimetersToPoints(12.5) and (9) are 7087 and 5102 twips, where the dialog's 12.5 cm
        // and 9 cm are 7088 and 5103 (567 twips a centimetre).
        {"CentimetersToPoints", inUnit(wdCentimeters, placed(354.3307, 255.1181)), u"B"},
        {"CentimetresTopWrong", inUnit(wdCentimeters, placed(354.4, 255.2)), u"C"},
        {"InchesTopWrong", inUnit(wdInches, placed(360, 255.15)), u"C"},
        {"EqualInSinglePrecision", inUnit(wdCentimeters, placed(354.400002, 255.150001)), u""},
        {"FromTheColumnAndTheParagraph",
         inUnit(wdCentimeters, placed(354.4, 255.15, wdRelativeHorizontalPositionColumn,
                                      wdRelativeVerticalPositionParagraph)),
         u"D"},
        {"VerticalFromTheParagraph",
         inUnit(wdCentimeters, placed(354.4, 255.15, wdRelativeHorizontalPositionPage,
                                      wdRelativeVerticalPositionParagraph)),
         u"D"},
        {"HorizontalFromTheMargin",
         inUnit(wdCentimeters, placed(354.4, 255.15, wdRelativeHorizontalPositionMargin,
                                      wdRelativeVerticalPositionPage)),
         u"D"},
        // Only the left moved: no longer at the first place, the left right, the top not.
        {"OnlyTheLeftMoved", [](const Learner& l) { shape(l, 1).put("Left", 354.4); }, u"C"},
        {"OnlyTheTopMoved", [](const Learner& l) { shape(l, 1).put("Top", 255.15); }, u"B"},
        {"ShapeDeleted", [](const Learner& l) { shape(l, 1).call("Delete"); }, u"D", {}, true},
    }),
    caseName<Case>);

// The unit is read from Word at each evaluation past the first step, into gUniteMesure; a shape
// still at its first place leaves gUniteMesure as it was.
class Q0416Unit : public ExerciseTest {
 protected:
  void SetUp() override {
    ExerciseTest::SetUp();
    init(416);
  }
  std::u16string judge() {
    EXPECT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    EXPECT_FALSE(host.erreurGenerale());
    return host.cause();
  }
};

TEST_F(Q0416Unit, IsReadAfreshAtEachEvaluation) {
  const Learner l = learner();
  ASSERT_EQ(k72058::gUniteMesure, wdCentimeters);  // as SaveParamUser found it
  placed(360, 252)(l);
  setMeasurementUnit(l, wdInches);
  EXPECT_EQ(text::utf8(judge()), "");
  EXPECT_EQ(k72058::gUniteMesure, wdInches);
  // The learner goes back to centimetres: the same shape is now wrong, at its left.
  setMeasurementUnit(l, wdCentimeters);
  EXPECT_EQ(text::utf8(judge()), "B");
  EXPECT_EQ(k72058::gUniteMesure, wdCentimeters);
}

TEST_F(Q0416Unit, IsLeftAsItWasWhenTheShapeHasNotMoved) {
  setMeasurementUnit(learner(), wdInches);
  EXPECT_EQ(text::utf8(judge()), "A");
  EXPECT_EQ(k72058::gUniteMesure, wdCentimeters);
}

using Q0416Errors = ExerciseErrors<416>;
TEST_P(Q0416Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0416Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"LeftFails", [](const Learner& l) { l.fail("Left", 5941); }, 5941},
                             {"MeasurementUnitFails",
                              [](const Learner& l) {
                                placed(354.4, 255.15)(l);
                                l.fail("MeasurementUnit", 4198);
                              },
                              4198},
                             {"PositionReferenceFails",
                              [](const Learner& l) {
                                placed(354.4, 255.15)(l);
                                l.fail("RelativeVerticalPosition", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0416SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      416,
      placed(354.4, 255.15, wdRelativeHorizontalPositionPage, wdRelativeVerticalPositionParagraph),
      u"D", placed(354.4, 255.15));
}

}  // namespace
}  // namespace exercises_test
