// Question 407 end to end: the three cells of the first column merged into one, nothing else
// merged. The delivered table is three by three with nothing merged.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

void model(const Learner& l) {
  l.table()["Columns"].call("Item", {1})["Cells"].call("Merge");
}
void merge(const Learner& l, int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
  l.cell(r1, c1).call("Merge", {l.cell(r2, c2).variant()});
}

using Q0407 = ExerciseCases<407>;
TEST_P(Q0407, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0407,
    ::testing::ValuesIn(std::vector<Case>{
        {"FirstColumnMerged", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"TwoCellsOfTheColumnMerged", [](const Learner& l) { merge(l, 1, 1, 2, 1); }, u"A"},
        {"FirstColumnMergedWithTheHelpOfCellMerge", [](const Learner& l) { merge(l, 1, 1, 3, 1); },
         u""},
        // Six cells, not seven.
        {"AlsoColumn2Rows1And2Merged",
         [](const Learner& l) {
           model(l);
           merge(l, 1, 2, 2, 2);
         },
         u"B"},
        {"RowAdded",
         [](const Learner& l) {
           model(l);
           l.table()["Rows"].call("Add");
         },
         u"B"},
        // Row 1 made one cell: the first column cannot be addressed any more; Word's error is
        // part of the verdict.
        {"FirstRowMerged",
         [](const Learner& l) { l.table()["Rows"].call("Item", {1})["Cells"].call("Merge"); },
         u"B"},
        {"ErrorWhileTheFirstColumnIsRead",
         [](const Learner& l) {
           model(l);
           l.fail("Cells", 5941);
         },
         u"B"},
        {"ColumnAdded",
         [](const Learner& l) {
           model(l);
           l.table()["Columns"].call("Add");
         },
         u"D",
         {},
         true},
    }),
    caseName<Case>);

using Q0407Errors = ExerciseErrors<407>;
TEST_P(Q0407Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

// Only the counts of rows and columns are under the first trap.
INSTANTIATE_TEST_SUITE_P(Cases, Q0407Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"RowCountFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Rows", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0407SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      407, [](const Learner& l) { merge(l, 1, 1, 2, 1); }, u"A",
      [](const Learner& l) { merge(l, 1, 1, 3, 1); }, model);
}

}  // namespace
}  // namespace exercises_test
