// Question 421 end to end: the first floating shape (the picture of the falls) turned by 180
// degrees, its contrast and its brightness moved away from 0.5, cropped on at least one side.
// The delivered picture is upright, at 0.5 and 0.5, not cropped.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

Late pictureFormat(const Learner& l) {
  return shape(l, 1)["PictureFormat"];
}
// Picture toolbar: Rotate Left twice, More Contrast, Less Brightness, then the crop tool.
Action adjusted(double rotation, double contrast, double brightness, const char* cropSide,
                double crop = 12) {
  return [=](const Learner& l) {
    shape(l, 1).put("Rotation", rotation);
    pictureFormat(l).put("Contrast", contrast);
    pictureFormat(l).put("Brightness", brightness);
    if (cropSide) pictureFormat(l).put(cropSide, crop);
  };
}

using Q0421 = ExerciseCases<421>;
TEST_P(Q0421, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0421,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"A"},
        {"CroppedAtTheBottomOnly", adjusted(180, 0.6, 0.4, "CropBottom"), u""},
        {"CroppedAtTheLeftOnly", adjusted(180, 0.6, 0.4, "CropLeft"), u""},
        {"CroppedAtTheRightOnly", adjusted(180, 0.6, 0.4, "CropRight"), u""},
        {"CroppedAtTheTopOnly", adjusted(180, 0.6, 0.4, "CropTop"), u""},
        // Rotate Left twice: -180 degrees, which Word keeps as 180.
        {"TurnedLeftTwice",
         [](const Learner& l) {
           shape(l, 1).put("Rotation", -90);
           shape(l, 1).put("Rotation", shape(l, 1)["Rotation"].toDouble() - 90);
           adjusted(shape(l, 1)["Rotation"].toDouble(), 0.6, 0.4, "CropBottom")(l);
         },
         u""},
        {"ThroughTheToolbarButtons",
         [](const Learner& l) {
           shape(l, 1).put("Rotation", 180);
           pictureFormat(l).call("IncrementContrast", {0.1});
           pictureFormat(l).call("IncrementBrightness", {-0.1});
           pictureFormat(l).put("CropBottom", 12);
         },
         u""},
        {"TurnedBy90", adjusted(90, 0.6, 0.4, "CropBottom"), u"A"},
        {"TurnedBy270", adjusted(270, 0.6, 0.4, "CropBottom"), u"A"},
        {"TurnedBy179", adjusted(179, 0.6, 0.4, "CropBottom"), u"A"},
        {"ContrastLeftAtOneHalf", adjusted(180, 0.5, 0.4, "CropBottom"), u"B"},
        {"BrightnessLeftAtOneHalf", adjusted(180, 0.6, 0.5, "CropBottom"), u"C"},
        // Only the exact 0.5 fails.
        {"ContrastJustAboveOneHalf", adjusted(180, 0.51, 0.49, "CropBottom"), u""},
        {"NotCropped", adjusted(180, 0.6, 0.4, nullptr), u"D"},
        {"CroppedAndUncropped", adjusted(180, 0.6, 0.4, "CropTop", 0), u"D"},
        // Only shape 1 is judged.
        {"SecondPictureAdjusted",
         [](const Learner& l) {
           floatingPicture(l);
           shape(l, 2).put("Rotation", 180);
         },
         u"A"},
        {"PictureDeleted", [](const Learner& l) { shape(l, 1).call("Delete"); }, u"D", {}, true},
    }),
    caseName<Case>);

using Q0421Errors = ExerciseErrors<421>;
TEST_P(Q0421Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0421Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"RotationFails", [](const Learner& l) { l.fail("Rotation", 5941); },
                              5941},
                             {"CropFails",
                              [](const Learner& l) {
                                adjusted(180, 0.6, 0.4, "CropBottom")(l);
                                l.fail("CropTop", 4605);
                              },
                              4605},
                             // The first shape an AutoShape: it has no picture settings.
                             {"FirstShapeNoPicture",
                              [](const Learner& l) {
                                shape(l, 1).call("Delete");
                                drawShape(l, msoShapeRectangle, 10, 10, 50, 50);
                                shape(l, 1).put("Rotation", 180);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0421SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(421, adjusted(180, 0.6, 0.4, nullptr), u"D",
                      adjusted(180, 0.6, 0.4, "CropBottom"));
}

}  // namespace
}  // namespace exercises_test
