// Question 402 end to end: the texts of the converted table put in their cells. The delivered
// table has its second row one cell too far to the left ("Tunis", "1250", "+12 %", "").
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

void model(const Learner& l) {
  l.type(2, 4, u"+12 %");
  l.type(2, 3, u"1250");
  l.type(2, 2, u"Tunis");
  l.type(2, 1, u"");
}

// The model answer, then one cell typed again.
Action withCell(int32_t row, int32_t column, const char16_t* text) {
  return then(model, [=](const Learner& l) { l.type(row, column, text); });
}

using Q0402 = ExerciseCases<402>;
TEST_P(Q0402, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0402,
    ::testing::ValuesIn(std::vector<Case>{
        {"TextsInTheirCells", model, u""},
        {"Untouched", [](const Learner&) {}, u"F"},
        // The comparisons are made on the lower-cased texts.
        {"FirstCellInCapitals", withCell(1, 1, u"AU 01/01"), u""},
        {"FirstCellWithATrailingSpace", withCell(1, 1, u"Au 01/01 "), u"A"},
        {"DestinationsMisspelt", withCell(1, 2, u"Destination"), u"B"},
        // "E" and "F" are tested before "C" and "D", each staying with its cell.
        {"InscriptionsMisspelt", withCell(1, 3, u"Inscription"), u"E"},
        {"TextInTheFirstCellOfRow2", withCell(2, 1, u"x"), u"F"},
        {"SpaceInTheFirstCellOfRow2", withCell(2, 1, u" "), u"F"},
        {"TunisWithATrailingSpace", withCell(2, 2, u"Tunis "), u"C"},
        {"CountWithASpace", withCell(2, 3, u"1 250"), u"D"},
        {"InscriptionsAndTunisBothWrong",
         [](const Learner& l) {
           withCell(1, 3, u"Inscrits")(l);
           l.type(2, 2, u"Tunisie");
         },
         u"E"},
        // The fourth column is never examined.
        {"FourthColumnAnything",
         [](const Learner& l) {
           withCell(1, 4, u"n'importe quoi")(l);
           l.type(2, 4, u"?");
         },
         u""},
        {"ParagraphAdded",
         [](const Learner& l) {
           model(l);
           l.doc()["Paragraphs"]["Last"]["Range"].call("InsertParagraphAfter");
         },
         u"B",
         {},
         true},
        {"RowDeleted",
         [](const Learner& l) { l.table()["Rows"].call("Item", {2}).call("Delete"); },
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

using Q0402Errors = ExerciseErrors<402>;
TEST_P(Q0402Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0402Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"CellTextFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Text", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0402SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      402, [](const Learner&) {}, u"F", model);
}

}  // namespace
}  // namespace exercises_test
