// Question 409 end to end: the cells of row 1 centred vertically and their text centred. The
// delivered table has its first column as one cell spanning the three rows (seven cells), row 1
// at the top and left of its cells.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

void vertical(const Learner& l, std::vector<int32_t> columns, int32_t v) {
  for (int32_t c : columns) l.cell(1, c).put("VerticalAlignment", v);
}
void paragraphs(const Learner& l, std::vector<int32_t> columns, int32_t a) {
  for (int32_t c : columns) l.cell(1, c)["Range"]["ParagraphFormat"].put("Alignment", a);
}
void model(const Learner& l) {
  vertical(l, {1, 2, 3}, 1);
  paragraphs(l, {1, 2, 3}, 1);
}
int32_t cellCount(const Learner& l) {
  return l.table()["Range"]["Cells"]["Count"].toLong();
}

class Q0409 : public ExerciseCases<409> {};
TEST_P(Q0409, IsJudgedAsItsChecksSay) {
  run();
  // The first column, split to read row 1, is merged back whatever the verdict.
  EXPECT_EQ(cellCount(learner()), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0409,
    ::testing::ValuesIn(std::vector<Case>{
        {"Row1CentredBothWays", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"CentredHorizontallyOnly",
         [](const Learner& l) {
           paragraphs(l, {1, 2, 3}, 1);
         },
         u"B"},
        {"CentredVerticallyOnly",
         [](const Learner& l) {
           vertical(l, {1, 2, 3}, 1);
         },
         u"C"},
        {"BottomAlignedAndCentred",
         [](const Learner& l) {
           vertical(l, {1, 2, 3}, 3);
           paragraphs(l, {1, 2, 3}, 1);
         },
         u"B"},
        // The merged cell left out: after the split the row's cells differ (9999999).
        {"MergedCellLeftOut",
         [](const Learner& l) {
           vertical(l, {2, 3}, 1);
           paragraphs(l, {1, 2, 3}, 1);
         },
         u"B"},
        {"RightAlignedTopAligned",
         [](const Learner& l) {
           paragraphs(l, {1, 2, 3}, 2);
         },
         u"B"},
        {"SomeParagraphsCentred",
         [](const Learner& l) {
           vertical(l, {1, 2, 3}, 1);
           paragraphs(l, {2, 3}, 1);
         },
         u"C"},
        {"CentredVerticallyAndJustified",
         [](const Learner& l) {
           vertical(l, {1, 2, 3}, 1);
           paragraphs(l, {1, 2, 3}, 3);
         },
         u"C"},
        // Rows 2 and 3 do not count.
        {"OtherRowsAnyhow",
         [](const Learner& l) {
           model(l);
           l.cell(2, 2).put("VerticalAlignment", 3);
           l.cell(3, 3)["Range"]["ParagraphFormat"].put("Alignment", 2);
         },
         u""},
    }),
    caseName<Case>);

class Q0409Errors : public ExerciseErrors<409> {};
TEST_P(Q0409Errors, AreReportedWithTheClassAndTestePoint) {
  run();
  // Merged back on the error's path too.
  EXPECT_EQ(cellCount(learner()), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0409Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"VerticalAlignmentFailsAfterTheSplit",
                              [](const Learner& l) {
                                model(l);
                                l.fail("VerticalAlignment", 5941);
                              },
                              5941},
                             {"SplitFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Split", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0409SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      409,
      [](const Learner& l) {
        vertical(l, {1, 2, 3}, 1);
      },
      u"C", model);
}

}  // namespace
}  // namespace exercises_test
