// Question 401 end to end: the two tab-separated lines after the bookmark "e01" (paragraphs 3
// and 4 of the delivered document) turned into a table of 4 columns and 2 rows.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

// Paragraphs first to last selected and converted, the tabs separating the cells.
void convert(const Learner& l, int32_t first, int32_t last, int32_t rows, int32_t columns) {
  l.range(l.paragraph(first)["Start"].toLong(), l.paragraph(last)["End"].toLong())
      .call("ConvertToTable",
            {Named{"Separator", 1}, Named{"NumRows", rows}, Named{"NumColumns", columns}});
}

// An empty table inserted at the start of a paragraph, the text left where it is.
void insertTable(const Learner& l, int32_t paragraph, int32_t rows, int32_t columns) {
  const int32_t at = l.paragraph(paragraph)["Start"].toLong();
  l.doc()["Tables"].call("Add", {l.range(at, at).variant(), rows, columns});
}

void model(const Learner& l) {
  convert(l, 3, 4, 2, 4);
}

using Q0401 = ExerciseCases<401>;
TEST_P(Q0401, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0401,
    ::testing::ValuesIn(std::vector<Case>{
        {"TheTwoLinesConverted", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"TwoTables",
         [](const Learner& l) {
           model(l);
           l.doc()["Tables"].call("Add", {l.doc()["Paragraphs"]["Last"]["Range"].variant(), 1, 2});
         },
         u"A"},
        // The title made a table: it starts before the end of the bookmark.
        {"TableBeforeTheBookmark", [](const Learner& l) { convert(l, 1, 1, 1, 1); }, u"B"},
        // The bookmark stretched to the start of the text: the table starts exactly at its end.
        {"TableStartingAtTheEndOfTheBookmark",
         [](const Learner& l) {
           l.doc()["Bookmarks"].call(
               "Add", {Variant(u"e01"),
                       l.range(l.paragraph(2)["Start"].toLong(), l.paragraph(3)["Start"].toLong())
                           .variant()});
           model(l);
         },
         u""},
        {"ThreeColumns", [](const Learner& l) { insertTable(l, 3, 2, 3); }, u"C", {u" 3"}},
        {"FiveColumns", [](const Learner& l) { insertTable(l, 3, 2, 5); }, u"C", {u" 5"}},
        {"ThreeRowsWithTheClosingParagraph",
         [](const Learner& l) { convert(l, 3, 5, 3, 4); },
         u"D",
         {u" 3"}},
        {"OneRow", [](const Learner& l) { convert(l, 3, 3, 1, 4); }, u"D", {u" 1"}},
        // Seven cells: the largest numbers of columns and rows are still 4 and 2.
        {"TwoCellsMerged",
         [](const Learner& l) {
           model(l);
           l.cell(1, 1).call("Merge", {l.cell(1, 2).variant()});
         },
         u"E"},
        // Question 401 does not count the paragraphs.
        {"ParagraphAddedToo",
         [](const Learner& l) {
           l.paragraph(5).call("InsertParagraphAfter");
           model(l);
         },
         u""},
        {"BookmarkDeleted",
         [](const Learner& l) {
           model(l);
           l.deleteBookmark(u"e01");
         },
         u"D",
         {},
         true},
        {"AnotherDocumentActive",
         [](const Learner& l) {
           model(l);
           l.word["Documents"].call("Add");
         },
         u"A",
         {},
         true},
    }),
    caseName<Case>);

using Q0401Errors = ExerciseErrors<401>;
TEST_P(Q0401Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0401Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"InformationFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Information", 5941);
                              },
                              5941},
                             {"TableStartFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Start", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0401SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      401, [](const Learner&) {}, u"A", model);
}

}  // namespace
}  // namespace exercises_test
