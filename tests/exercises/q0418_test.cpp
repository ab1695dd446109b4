// Question 418 end to end: the single floating shape, 28.35 by 141.75 pt, holding the one
// paragraph "loisirs" in any letter case, in 14 pt. The delivered shape has that size and no text.
#include "exercises/shapes_learner.h"

namespace exercises_test {
namespace {

using namespace shapes;

Action typed(const std::u16string& text, double size = 14) {
  return [=](const Learner& l) {
    shapeText(l, 1).put("Text", Variant(text));
    shapeText(l, 1)["Font"].put("Size", size);
  };
}

using Q0418 = ExerciseCases<418>;
TEST_P(Q0418, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0418,
    ::testing::ValuesIn(std::vector<Case>{
        {"Untouched", [](const Learner&) {}, u"B"},
        {"CapitalInitial", typed(u"Loisirs"), u""},
        {"LowerCase", typed(u"loisirs"), u""},
        {"Capitals", typed(u"LOISIRS"), u""},
        {"TwoShapes",
         [](const Learner& l) {
           typed(u"loisirs")(l);
           drawShape(l, msoShapeRectangle, 10, 10, 50, 50);
         },
         u"E"},
        // More than one shape is found before the text: even an untouched shape gets "E".
        {"TwoShapesWithoutText",
         [](const Learner& l) { drawShape(l, msoShapeRectangle, 10, 10, 50, 50); }, u"E"},
        {"HeightChanged",
         [](const Learner& l) {
           typed(u"loisirs")(l);
           shape(l, 1).put("Height", 28.4);
         },
         u"A"},
        {"WidthChanged",
         [](const Learner& l) {
           typed(u"loisirs")(l);
           shape(l, 1).put("Width", 144);
         },
         u"A"},
        // The size is tested before the text: a wrong size with no text is "A".
        {"ResizedWithoutText", [](const Learner& l) { shape(l, 1).put("Height", 56.7); }, u"A"},
        {"SplitOverTwoParagraphs", typed(u"loi\rsirs"), u"F"},
        {"FollowedByAnEmptyParagraph", typed(u"loisirs\r"), u"F"},
        {"WithoutItsFinalS", typed(u"loisir"), u"C"},
        {"WithASpaceAfter", typed(u"loisirs "), u"C"},
        {"AnotherWord", typed(u"Voyages"), u"C"},
        {"LeftAtTwelvePoints",
         [](const Learner& l) { shapeText(l, 1).put("Text", Variant(u"loisirs")); }, u"D"},
        {"SixteenPoints", typed(u"loisirs", 16), u"D"},
        {"FourteenAndAHalf", typed(u"loisirs", 14.5), u"D"},
        // Typed and then rubbed out: the frame holds its paragraph mark only.
        {"TextRubbedOut",
         [](const Learner& l) {
           typed(u"loisirs")(l);
           shapeText(l, 1).put("Text", Variant(u""));
         },
         u"B"},
        {"ShapeDeleted", [](const Learner& l) { shape(l, 1).call("Delete"); }, u"D", {}, true},
    }),
    caseName<Case>);

// Print layout is put in force before the shapes are read and left so, whatever the verdict.
TEST_F(ExerciseTest, Q0418LeavesPrintLayout) {
  for (const char16_t* word : {u"loisirs", u"loisir"}) {
    init(418);
    ASSERT_FALSE(HasFatalFailure());
    const Learner l = learner();
    typed(word)(l);
    setViewType(l, wdNormalView);
    ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    EXPECT_EQ(text::utf8(host.cause()), std::u16string(word) == u"loisirs" ? "" : "C");
    EXPECT_EQ(viewType(l), wdPrintView);
    ASSERT_EQ(host.fermer(), ole::S_OK);
  }
}

using Q0418Errors = ExerciseErrors<418>;
TEST_P(Q0418Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}
INSTANTIATE_TEST_SUITE_P(Cases, Q0418Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"HasTextFails", [](const Learner& l) { l.fail("HasText", 5941); },
                              5941},
                             {"FontSizeFails",
                              [](const Learner& l) {
                                typed(u"loisirs")(l);
                                l.fail("Size", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0418SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(418, typed(u"loisirs", 12), u"D", typed(u"loisirs"));
}

}  // namespace
}  // namespace exercises_test
