// Question 419 end to end: a text box added as the second floating shape, holding non-blank text,
// bold (or partly bold), 12 pt, centred, 28.35 or 28.4 pt high and 85.05, 85.1 or 85 pt wide.
// The delivered document holds one AutoShape, "AutoShape 4", and is left in the view it had.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

Late box(const Learner& l) {
  return shapeText(l, 2);
}

// A text box of the given size with the text typed, bold, 12 pt and centred.
Action textBox(double height = 28.35, double width = 85.05,
               const std::u16string& text = u"Derni\u00e8res places") {
  return [=](const Learner& l) {
    drawTextBox(l, 283.5, 85.05, width, height);
    box(l).put("Text", Variant(text));
    box(l).put("Bold", Variant::boolean(true));
    box(l)["Font"].put("Size", 12);
    box(l)["ParagraphFormat"].put("Alignment", wdAlignParagraphCenter);
  };
}

using Q0419 = ExerciseCases<419>;
TEST_P(Q0419, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0419,
                         ::testing::ValuesIn(std::
                                                 vector<Case>{
                                                     {"Untouched", [](const Learner&) {}, u"A"},
                                                     {"BoldCentredTwelvePoints", textBox(), u""},
                                                     {"AcceptedHeight2", textBox(28.4, 85.05), u""},
                                                     {"AcceptedWidth2", textBox(28.35, 85.1), u""},
                                                     {"AcceptedWidth3", textBox(28.4, 85), u""},
                                                     {"ThreeShapes",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             drawTextBox(l, 10, 10, 85.05, 28.35);
                                                           }),
                                                      u"B"},
                                                     {"ARectangleInsteadOfATextBox",
                                                      [](const Learner& l) {
                                                        drawShape(l, msoShapeRectangle, 283.5,
                                                                  85.05, 85.05, 28.35);
                                                      },
                                                      u"C"},
                                                     {"EmptyTextBox",
                                                      [](const Learner& l) {
                                                        drawTextBox(l, 283.5, 85.05, 85.05, 28.35);
                                                      },
                                                      u"D"},
                                                     {"OnlySpaces", textBox(28.35, 85.05, u"   "),
                                                      u"D"},
                                                     // A tab is not a space: the text is not blank.
                                                     {"ATab", textBox(28.35, 85.05, u"\t"), u""},
                                                     {"LeftAligned",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             box(l)["ParagraphFormat"].put(
                                                                 "Alignment", wdAlignParagraphLeft);
                                                           }),
                                                      u"E"},
                                                     {"NotBold",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             box(l).put("Bold",
                                                                        Variant::boolean(false));
                                                           }),
                                                      u"E"},
                                                     {"ElevenPoints",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             box(l)["Font"].put("Size", 11);
                                                           }),
                                                      u"E"},
                                                     // The mixed bold value passes; a mixed size or
                                                     // alignment does not.
                                                     {"PartlyBold",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             box(l).put("Bold",
                                                                        Variant::boolean(false));
                                                             box(l)["Characters"]
                                                                 .call("Item", {1})
                                                                 .put("Bold",
                                                                      Variant::boolean(true));
                                                           }),
                                                      u""},
                                                     {"MixedSizes",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             box(l)["Characters"]
                                                                 .call("Item", {1})["Font"]
                                                                 .put("Size", 14);
                                                           }),
                                                      u"E"},
                                                     {"MixedAlignments",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             box(l).call("InsertAfter",
                                                                         {u"\rencore"});
                                                             box(l)["Paragraphs"]
                                                                 .call("Item", {2})
                                                                 .put("Alignment",
                                                                      wdAlignParagraphLeft);
                                                           }),
                                                      u"E"},
                                                     {"TooWide", textBox(28.35, 85.5), u"F"},
                                                     {"TooHigh", textBox(28.45, 85.05), u"F"},
                                                     {"ThreeCentimetresHigh", textBox(85.05, 28.35),
                                                      u"F"},
                                                     // The callout renamed: the general check no
                                                     // longer finds "AutoShape 4".
                                                     {
                                                         "CalloutRenamed",
                                                         then(textBox(),
                                                              [](const Learner& l) {
                                                                shape(l, 1).put("Name",
                                                                                Variant(u"Bulle"));
                                                              }),
                                                         u"D",
                                                         {},
                                                         true},
                                                     // The name is compared exactly.
                                                     {"CalloutRenamedInLowerCase",
                                                      then(textBox(),
                                                           [](const Learner& l) {
                                                             shape(l, 1).put(
                                                                 "Name", Variant(u"autoshape 4"));
                                                           }),
                                                      u"D",
                                                      {},
                                                      true},
                                                     // Another shape may bear the name: the text
                                                     // box renamed, the callout deleted.
                                                     {"TextBoxRenamedAutoShape4",
                                                      [](const Learner& l) {
                                                        textBox()(l);
                                                        shape(l, 1).call("Delete");
                                                        shape(l, 1).put("Name",
                                                                        Variant(u"AutoShape 4"));
                                                      },
                                                      u"A"},
                                                 }),
                         caseName<Case>);

using Q0419Errors = ExerciseErrors<419>;
TEST_P(Q0419Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Q0419Errors,
    ::testing::ValuesIn(std::vector<ErrorCase>{
        {"TextFrameFails", then(textBox(), [](const Learner& l) { l.fail("TextFrame", 4605); }),
         4605},
        {"BoldFails", then(textBox(), [](const Learner& l) { l.fail("Bold", 5941); }), 5941},
    }),
    caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0419SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      419, [](const Learner&) {}, u"A", textBox());
}

// Question 419 only reads: the view the learner chose stays.
TEST_F(ExerciseTest, Q0419LeavesTheViewAsItWas) {
  init(419);
  ASSERT_FALSE(HasFatalFailure());
  const Learner l = learner();
  textBox()(l);
  setViewType(l, wdNormalView);
  ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(text::utf8(host.cause()), "");
  EXPECT_EQ(viewType(l), wdNormalView);
}

}  // namespace
}  // namespace exercises_test
