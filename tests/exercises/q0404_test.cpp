// Question 404 end to end: the fourth column of the table deleted. The bookmarks "s01" to
// "s03" of the delivered table mark the headings of columns 1 to 3; the first cell of column 3
// may be hyphenated, the cells of column 4 not.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

void deleteColumn(const Learner& l, int32_t column) {
  l.table()["Columns"].call("Item", {column}).call("Delete");
}

void model(const Learner& l) {
  deleteColumn(l, 4);
}

Action modelThen(const Action& more) {
  return then(model, more);
}

Late hyphenationOf(const Learner& l, int32_t row, int32_t column) {
  return l.cell(row, column)["Range"]["ParagraphFormat"];
}

using Q0404 = ExerciseCases<404>;
TEST_P(Q0404, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0404,
    ::testing::ValuesIn(std::vector<Case>{
        {"FourthColumnDeleted", model, u""},
        {"Untouched", [](const Learner&) {}, u"A", {u"  4"}},
        // Fewer than three columns fails before any column is addressed.
        {"TwoColumnsLeft",
         [](const Learner& l) {
           deleteColumn(l, 4);
           deleteColumn(l, 3);
         },
         u"A",
         {u"  2"}},
        {"ThirdColumnDeleted", [](const Learner& l) { deleteColumn(l, 3); }, u"B"},
        {"BookmarkS03Deleted", modelThen([](const Learner& l) { l.deleteBookmark(u"s03"); }), u"B"},
        {"HyphenationTurnedOff", modelThen([](const Learner& l) {
           hyphenationOf(l, 1, 3).put("Hyphenation", Variant::boolean(false));
         }),
         u"B"},
        // Two paragraphs in the cell, one of them not hyphenated: the mixed value passes.
        {"HyphenationMixed", modelThen([](const Learner& l) {
           l.doc()["Bookmarks"].call("Item", {u"s03"})["Range"].call("InsertAfter",
                                                                     {u"\rpar destination"});
           l.cell(1, 3)["Range"]["Paragraphs"].call("Item", {2})["Range"]["ParagraphFormat"].put(
               "Hyphenation", Variant::boolean(false));
         }),
         u""},
        // The bookmarks are decided on before the hyphenation is read.
        {"BookmarkMissingHyphenationNotRead", modelThen([](const Learner& l) {
           l.deleteBookmark(u"s01");
           l.fail("Hyphenation", 5941);
         }),
         u"B"},
        // One of "s01" to "s04" left is enough for the general check.
        {"OnlyS03Left", modelThen([](const Learner& l) {
           l.deleteBookmark(u"s01");
           l.deleteBookmark(u"s02");
         }),
         u"B"},
        {"NoBookmarkLeft",
         modelThen([](const Learner& l) {
           l.deleteBookmark(u"s01");
           l.deleteBookmark(u"s02");
           l.deleteBookmark(u"s03");
         }),
         u"D",
         {},
         true},
        // Question 404 does not count the paragraphs.
        {"RowAddedToo", modelThen([](const Learner& l) { l.table()["Rows"].call("Add"); }), u""},
    }),
    caseName<Case>);

using Q0404Errors = ExerciseErrors<404>;
TEST_P(Q0404Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0404Errors,
    ::testing::ValuesIn(std::vector<ErrorCase>{
        {"HyphenationFails", modelThen([](const Learner& l) { l.fail("Hyphenation", 5941); }),
         5941},
        {"InformationFails", [](const Learner& l) { l.fail("Information", 4605); }, 4605},
    }),
    caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0404SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      404, [](const Learner& l) { deleteColumn(l, 3); }, u"B",
      [](const Learner& l) {
        // The bookmark of column 3 put back on its heading, the column deleted.
        l.doc()["Bookmarks"].call("Add", {Variant(u"s03"), l.cell(1, 3)["Range"].variant()});
        l.cell(1, 3)["Range"]["ParagraphFormat"].put("Hyphenation", Variant::boolean(true));
      },
      model);
}

}  // namespace
}  // namespace exercises_test
