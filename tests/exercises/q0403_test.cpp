// Question 403 end to end: a row inserted above the Tunis row, reading (empty), "Monterey",
// "575". The bookmarks "s01" and "s02" of the delivered table mark "Tunis" and "1250".
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

void insertRow2(const Learner& l) {
  l.table()["Rows"].call("Add", {l.table()["Rows"].call("Item", {2}).variant()});
}

// A row inserted above Tunis, its cells of columns 2 and 3 typed.
Action row2(const char16_t* destination, const char16_t* count) {
  return [=](const Learner& l) {
    insertRow2(l);
    if (*destination) l.type(2, 2, destination);
    if (*count) l.type(2, 3, count);
  };
}

void model(const Learner& l) {
  row2(u"Monterey", u"575")(l);
  l.type(2, 4, u"+3 %");
}

using Q0403 = ExerciseCases<403>;
TEST_P(Q0403, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0403,
    ::testing::ValuesIn(std::vector<Case>{
        {"RowInsertedAndTyped", model, u""},
        // A number entry: a space, then the sign-reserving text of the number.
        {"Untouched", [](const Learner&) {}, u"A", {u"  2"}},
        {"FourRows",
         [](const Learner& l) {
           model(l);
           l.table()["Rows"].call("Add");
         },
         u"D",
         {},
         true},
        {"TenCells",
         [](const Learner& l) {
           model(l);
           l.cell(2, 3).call("Merge", {l.cell(2, 4).variant()});
           l.cell(2, 1).call("Merge", {l.cell(2, 2).variant()});
         },
         u"D",
         {},
         true},
        {"FirstCellOfRow2NotEmpty",
         [](const Learner& l) {
           model(l);
           l.type(2, 1, u"x");
         },
         u"F"},
        {"MontereyInCapitals", row2(u"MONTEREY", u"575"), u""},
        {"DestinationEmpty", row2(u"", u"575"), u"B"},
        // A text entry: a space, then the cell's text in its own case.
        {"MontereyBay", row2(u"Monterey Bay", u"575"), u"D", {u" Monterey Bay"}},
        {"CountEmpty", row2(u"Monterey", u""), u"C"},
        {"CountWithATrailingSpace", row2(u"Monterey", u"575 "), u"E", {u" 575 "}},
        {"CountAsWords",
         row2(u"monterey", u"cinq cent soixante-quinze"),
         u"E",
         {u" cinq cent soixante-quinze"}},
        {"BookmarkS02Deleted",
         [](const Learner& l) {
           model(l);
           l.deleteBookmark(u"s02");
         },
         u"G"},
        // Typing Tunis again over its cell takes away the bookmark that marked it.
        {"TunisRetyped",
         [](const Learner& l) {
           model(l);
           l.type(3, 2, u"Tunis");
         },
         u"G"},
        {"RowAddedAtTheEnd",
         [](const Learner& l) {
           l.table()["Rows"].call("Add");
           l.type(3, 2, u"Monterey");
           l.type(3, 3, u"575");
         },
         u"D",
         {u" Tunis"}},
        // Question 403 does not count the paragraphs.
        {"ParagraphAddedToo",
         [](const Learner& l) {
           model(l);
           l.doc()["Paragraphs"]["Last"]["Range"].call("InsertParagraphAfter");
         },
         u""},
    }),
    caseName<Case>);

using Q0403Errors = ExerciseErrors<403>;
TEST_P(Q0403Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0403Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"InformationFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Information", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

// The complement list is renewed by each evaluation: the second one holds nothing.
TEST_F(ExerciseTest, Q0403SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      403, [](const Learner&) {}, u"A", model);
}

}  // namespace
}  // namespace exercises_test
