// Question 412 end to end: the rows of the first table in the order of decreasing
// registrations, the header first. The delivered rows are out of order.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

using Rows = std::vector<std::pair<std::u16string, std::u16string>>;

const Rows kSorted = {
    {u"Hong Kong", u"14781"}, {u"S\u00e3o Paulo", u"13854"}, {u"Las Palmas", u"13503"},
    {u"Manhattan", u"12984"}, {u"St Lucia", u"11548"},
};

// Rows 2 to 6 typed again in the given order.
Action rowsAs(Rows rows) {
  return [=](const Learner& l) {
    for (size_t i = 0; i < rows.size(); ++i) {
      l.type(static_cast<int32_t>(i + 2), 1, rows[i].first);
      l.type(static_cast<int32_t>(i + 2), 2, rows[i].second);
    }
  };
}
void model(const Learner& l) {
  rowsAs(kSorted)(l);
}
Action modelThen(int32_t row, int32_t column, const char16_t* text) {
  return then(model, [=](const Learner& l) { l.type(row, column, text); });
}

using Q0412 = ExerciseCases<412>;
TEST_P(Q0412, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0412,
    ::testing::ValuesIn(std::vector<Case>{
        {"DecreasingRegistrations", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"Rows2And3Swapped", rowsAs({kSorted[1], kSorted[0], kSorted[2], kSorted[3], kSorted[4]}),
         u"A"},
        {"IncreasingRegistrations",
         rowsAs({kSorted[4], kSorted[3], kSorted[2], kSorted[1], kSorted[0]}), u"A"},
        {"AlphabeticalOrder", rowsAs({kSorted[0], kSorted[2], kSorted[3], kSorted[1], kSorted[4]}),
         u"A"},
        {"FirstCellInLowerCase", modelThen(1, 1, u"destinations"), u"A"},
        // Five characters count: longer texts pass.
        {"CountFollowedByText", modelThen(2, 2, u"14781 inscrits"), u""},
        {"LongerHeadings", modelThen(1, 1, u"Destinations lointaines"), u""},
        {"HongKongInOneWord", modelThen(2, 1, u"HongKong"), u"A"},
        {"SaoPauloWithoutTilde", modelThen(3, 1, u"Sao Paulo"), u"A"},
        // A shorter cell keeps its end-of-cell mark in its five characters.
        {"ShortCell", modelThen(2, 1, u"Hong"), u"A"},
        {"RowDeleted",
         [](const Learner& l) { l.table()["Rows"].call("Item", {6}).call("Delete"); },
         u"B",
         {},
         true},
    }),
    caseName<Case>);

using Q0412Errors = ExerciseErrors<412>;
TEST_P(Q0412Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0412Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"CellTextFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Text", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0412SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      412, [](const Learner&) {}, u"A", model);
}

}  // namespace
}  // namespace exercises_test
