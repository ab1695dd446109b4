// Question 414 end to end: exactly one floating shape, an AutoShape whose name begins with
// "rectangle" in any letter case. The delivered document holds no shape.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

void model(const Learner& l) {
  drawShape(l, msoShapeRectangle, 283.5, 198.45, 170.1, 56.7);
}

using Q0414 = ExerciseCases<414>;
TEST_P(Q0414, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0414,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"A"},
        {"OneRectangle", model, u""},
        {"RenamedInCapitals",
         [](const Learner& l) {
           model(l);
           shape(l, 1).put("Name", Variant(u"RECTANGLE"));
         },
         u""},
        // Only the first nine characters count.
        {"RenamedRectangleWithMore",
         [](const Learner& l) {
           model(l);
           shape(l, 1).put("Name", Variant(u"Rectangles du rendez-vous"));
         },
         u""},
        {"AnOval", [](const Learner& l) { drawShape(l, msoShapeOval, 10, 10, 50, 50); }, u"A"},
        // Looks like a rectangle but is named "AutoShape 2".
        {"ARoundedRectangle",
         [](const Learner& l) { drawShape(l, msoShapeRoundedRectangle, 10, 10, 50, 50); }, u"A"},
        // Changing the form keeps the name: a cloud callout still named "Rectangle 2".
        {"RectangleTurnedIntoACloud",
         [](const Learner& l) {
           model(l);
           shape(l, 1).put("AutoShapeType", msoShapeCloudCallout);
         },
         u""},
        {"NameShorterThanNineCharacters",
         [](const Learner& l) {
           model(l);
           shape(l, 1).put("Name", Variant(u"Rect"));
         },
         u"A"},
        // A text box renamed like a rectangle passes the name but is no AutoShape.
        {"TextBoxNamedRectangle",
         [](const Learner& l) {
           drawTextBox(l, 10, 10, 80, 30);
           shape(l, 1).put("Name", Variant(u"Rectangle 9"));
         },
         u"A"},
        {"PictureNamedRectangle",
         [](const Learner& l) {
           floatingPicture(l);
           shape(l, 1).put("Name", Variant(u"rectangle"));
         },
         u"A"},
        {"TwoRectangles",
         [](const Learner& l) {
           model(l);
           model(l);
         },
         u"B"},
        // More than one shape is "B" whatever the name of the first.
        {"AnOvalAndARectangle",
         [](const Learner& l) {
           drawShape(l, msoShapeOval, 10, 10, 50, 50);
           model(l);
         },
         u"B"},
        {"DrawnThenDeleted",
         [](const Learner& l) {
           model(l);
           shape(l, 1).call("Delete");
         },
         u"A"},
        // A rectangle in the page header is not a shape of the document's text.
        {"RectangleInTheHeader",
         [](const Learner& l) {
           seek(l, wdSeekCurrentPageHeader);
           l.word["Selection"]["HeaderFooter"]["Shapes"].call("AddShape",
                                                              {msoShapeRectangle, 10, 10, 100, 30});
           seek(l, wdSeekMainDocument);
         },
         u"A"},
        {"ParagraphAdded",
         [](const Learner& l) {
           model(l);
           l.paragraph(3).call("InsertParagraphAfter");
         },
         u"B",
         {},
         true},
        {"BookmarkDeleted",
         [](const Learner& l) {
           model(l);
           l.deleteBookmark(u"e01");
         },
         u"D",
         {},
         true},
    }),
    caseName<Case>);

// Print layout is put in force before the shapes are read and left so, whatever the verdict.
class Q0414View : public ExerciseTest, public ::testing::WithParamInterface<ViewCase> {};
TEST_P(Q0414View, LeavesPrintLayout) {
  init(414);
  ASSERT_FALSE(HasFatalFailure());
  GetParam().act(learner());
  setViewType(learner(), wdNormalView);
  ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(text::utf8(host.cause()), text::utf8(GetParam().cause));
  EXPECT_EQ(viewType(learner()), wdPrintView);
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0414View,
                         ::testing::Values(ViewCase{"Right", model, u""},
                                           ViewCase{"NoShape", [](const Learner&) {}, u"A"},
                                           ViewCase{"TwoShapes",
                                                    [](const Learner& l) {
                                                      model(l);
                                                      model(l);
                                                    },
                                                    u"B"}),
                         [](const auto& info) { return std::string(info.param.name); });

using Q0414Errors = ExerciseErrors<414>;
TEST_P(Q0414Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0414Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"ViewTypeFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Type", 4605);
                              },
                              4605},
                             {"ShapesFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Shapes", 5941, 1);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0414SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      414, [](const Learner&) {}, u"A", model);
}

}  // namespace
}  // namespace exercises_test
