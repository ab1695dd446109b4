// Question 417 end to end: the first floating shape a cloud callout without fill, with a visible
// red outline 1.25 pt wide. The delivered shape is a rectangle, white with a black 0.75 pt line.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

constexpr int32_t wdColorRed = 255;
constexpr int32_t wdColorBlue = 16711680;

void toCloud(const Learner& l) {
  shape(l, 1).put("AutoShapeType", msoShapeCloudCallout);
}
void noFill(const Learner& l) {
  shape(l, 1)["Fill"].put("Visible", 0);
}
void redLine(const Learner& l, double weight) {
  shape(l, 1)["Line"]["ForeColor"].put("RGB", wdColorRed);
  shape(l, 1)["Line"].put("Weight", weight);
}
void model(const Learner& l) {
  toCloud(l);
  noFill(l);
  redLine(l, 1.25);
}

using Q0417 = ExerciseCases<417>;
TEST_P(Q0417, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0417,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"E"},
        {"RedCloudWithoutFill", model, u""},
        // The rectangle keeps code E even when its fill and line are right.
        {"RectangleWithoutFillRedLine",
         [](const Learner& l) {
           noFill(l);
           redLine(l, 1.25);
         },
         u"E"},
        {"TurnedIntoAnOval",
         [](const Learner& l) {
           shape(l, 1).put("AutoShapeType", msoShapeOval);
           noFill(l);
           redLine(l, 1.25);
         },
         u"F"},
        {"RoundedRectangularCallout",
         [](const Learner& l) { shape(l, 1).put("AutoShapeType", 106); }, u"F"},
        {"CloudKeepsItsFill",
         [](const Learner& l) {
           toCloud(l);
           redLine(l, 1.25);
         },
         u"A"},
        {"CloudWithoutFillOrLine",
         [](const Learner& l) {
           toCloud(l);
           noFill(l);
           shape(l, 1)["Line"].put("Visible", 0);
         },
         u"B"},
        {"CloudKeepsItsBlackLine",
         [](const Learner& l) {
           toCloud(l);
           noFill(l);
         },
         u"C"},
        {"BlueLine",
         [](const Learner& l) {
           toCloud(l);
           noFill(l);
           shape(l, 1)["Line"]["ForeColor"].put("RGB", wdColorBlue);
           shape(l, 1)["Line"].put("Weight", 1.25);
         },
         u"C"},
        {"RedLineOnePoint",
         [](const Learner& l) {
           toCloud(l);
           noFill(l);
           redLine(l, 1);
         },
         u"D"},
        {"RedLineKeepsItsThreeQuarters",
         [](const Learner& l) {
           toCloud(l);
           noFill(l);
           shape(l, 1)["Line"]["ForeColor"].put("RGB", wdColorRed);
         },
         u"D"},
        {"RedLineOneAndAHalf",
         [](const Learner& l) {
           toCloud(l);
           noFill(l);
           redLine(l, 1.5);
         },
         u"D"},
        // A second shape does not matter: only shape 1 is judged.
        {"SecondShapeAdded",
         [](const Learner& l) {
           model(l);
           drawShape(l, msoShapeRectangle, 10, 10, 50, 50);
         },
         u""},
        {"ShapeDeleted", [](const Learner& l) { shape(l, 1).call("Delete"); }, u"D", {}, true},
    }),
    caseName<Case>);

// Print layout is put in force before the shape is read and left so, whatever the verdict.
TEST_F(ExerciseTest, Q0417LeavesPrintLayout) {
  for (bool right : {true, false}) {
    init(417);
    ASSERT_FALSE(HasFatalFailure());
    const Learner l = learner();
    if (right) model(l);
    setViewType(l, wdNormalView);
    ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    EXPECT_EQ(text::utf8(host.cause()), right ? "" : "E");
    EXPECT_EQ(viewType(l), wdPrintView);
    ASSERT_EQ(host.fermer(), ole::S_OK);
  }
}

using Q0417Errors = ExerciseErrors<417>;
TEST_P(Q0417Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0417Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"FormFails", [](const Learner& l) { l.fail("AutoShapeType", 5941); },
                              5941},
                             {"LineColourFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("RGB", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0417SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      417, [](const Learner& l) { toCloud(l); }, u"A", model);
}

}  // namespace
}  // namespace exercises_test
