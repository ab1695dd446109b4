// Question 410 end to end: the table centred between the margins. The delivered table stands
// against the left margin.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

Action rows(int32_t alignment) {
  return [=](const Learner& l) { l.table()["Rows"].put("Alignment", alignment); };
}
void model(const Learner& l) {
  rows(1)(l);
}

using Q0410 = ExerciseCases<410>;
TEST_P(Q0410, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0410,
    ::testing::ValuesIn(std::vector<Case>{
        {"TableCentred", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"TableRightAligned", rows(2), u"A"},
        {"TextOfTheCellsCentred",
         [](const Learner& l) { l.table()["Range"]["ParagraphFormat"].put("Alignment", 1); }, u"A"},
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

using Q0410Errors = ExerciseErrors<410>;
TEST_P(Q0410Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0410Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"AlignmentFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Alignment", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0410SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(410, rows(2), u"A", model);
}

}  // namespace
}  // namespace exercises_test
