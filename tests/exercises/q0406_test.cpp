// Question 406 end to end: the table given the table style "Tableau liste 2". The delivered
// table carries "Grille du tableau".
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

Action style(const char16_t* name) {
  return [=](const Learner& l) { l.table().put("Style", Variant(name)); };
}
void model(const Learner& l) {
  style(u"Tableau liste 2")(l);
}

using Q0406 = ExerciseCases<406>;
TEST_P(Q0406, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0406,
    ::testing::ValuesIn(std::vector<Case>{
        {"TableauListe2", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"TableauListe1", style(u"Tableau liste 1"), u"A"},
        {"TableauColonnes2", style(u"Tableau colonnes 2"), u"A"},
        {"NoStyle", style(u"Tableau Normal"), u"A"},
        // Word finds the style whatever the case it is named in, and gives its own name back.
        {"StyleNamedInLowerCase", style(u"tableau liste 2"), u""},
        {"RowAdded",
         [](const Learner& l) {
           model(l);
           l.table()["Rows"].call("Add");
         },
         u"B",
         {},
         true},
        {"CellsMerged",
         [](const Learner& l) {
           model(l);
           l.cell(1, 1).call("Merge", {l.cell(1, 2).variant()});
         },
         u"D",
         {},
         true},
    }),
    caseName<Case>);

using Q0406Errors = ExerciseErrors<406>;
TEST_P(Q0406Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0406Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"StyleFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Style", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0406SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(406, style(u"Tableau liste 3"), u"A", model);
}

}  // namespace
}  // namespace exercises_test
