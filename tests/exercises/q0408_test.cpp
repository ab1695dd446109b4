// Question 408 end to end: columns 2 and 3 4 cm wide and row 1 1 cm high (1.5 in and 0.5 in when
// Word measures in another unit), the other rows another height, the first column (one cell
// spanning the three rows, 115.15 pt wide) left as it is.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

constexpr int32_t wdInches = 0;

void widths(const Learner& l, double w2, double w3) {
  l.table()["Columns"].call("Item", {2}).put("Width", Variant(w2));
  l.table()["Columns"].call("Item", {3}).put("Width", Variant(w3));
}
// Rows are reached through their cells: the merged first column forbids Rows(i).
void height(const Learner& l, int32_t row, double h) {
  l.cell(row, 2).put("Height", Variant(h));
}
void model(const Learner& l) {
  widths(l, 113.4, 113.4);
  height(l, 1, 28.35);
}
void inInches(const Learner& l) {
  l.word["Options"].put("MeasurementUnit", wdInches);
}
int32_t cellCount(const Learner& l) {
  return l.table()["Range"]["Cells"]["Count"].toLong();
}

using Q0408 = ExerciseCases<408>;
TEST_P(Q0408, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0408,
    ::testing::ValuesIn(std::vector<Case>{
        {"CentimetreSizes", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"InchSizesInInches",
         [](const Learner& l) {
           inInches(l);
           widths(l, 108, 108);
           height(l, 1, 36);
         },
         u""},
        {"CentimetreWidthsWhileWordIsInInches",
         [](const Learner& l) {
           inInches(l);
           model(l);
         },
         u"A"},
        {"InchSizesInCentimetres",
         [](const Learner& l) {
           widths(l, 108, 108);
           height(l, 1, 36);
         },
         u"A"},
        {"Column3Left", [](const Learner& l) { widths(l, 113.4, 90); }, u"A"},
        // Word keeps whole twips: one twip short of 4 cm is not 4 cm ...
        {"OneTwipShortOfFourCentimetres", [](const Learner& l) { widths(l, 113.4, 113.35); }, u"A"},
        // ... but a width within half a twip of it is 4 cm, as CentimetersToPoints(4) and
        // CentimetersToPoints(1) (113.3858 and 28.34646 pt) are once Word has them.
        {"CentimetersToPoints",
         [](const Learner& l) {
           widths(l, 113.3858, 113.39);
           height(l, 1, 28.34646);
         },
         u""},
        {"Row1NotSet", [](const Learner& l) { widths(l, 113.4, 113.4); }, u"B"},
        {"Row1HalfAnInch",
         [](const Learner& l) {
           widths(l, 113.4, 113.4);
           height(l, 1, 36);
         },
         u"B"},
        {"EveryRowOneCentimetre",
         [](const Learner& l) {
           model(l);
           height(l, 2, 28.35);
           height(l, 3, 28.35);
         },
         u"C"},
        {"Row3OneCentimetre",
         [](const Learner& l) {
           model(l);
           height(l, 3, 28.35);
         },
         u"C"},
        {"OtherRowsAnotherHeight",
         [](const Learner& l) {
           model(l);
           height(l, 2, 40);
         },
         u""},
        // Column 1 is looked at first, and the first column is then not split.
        {"FirstColumnResized",
         [](const Learner& l) {
           model(l);
           l.table()["Columns"].call("Item", {1}).put("Width", Variant(100.0));
           l.fail("Split", 5941);
         },
         u"D"},
        // The first column is one cell spanning the three rows: its width is the whole cell's,
        // the table keeps its three columns and seven cells.
        {"MergedFirstCellResized",
         [](const Learner& l) {
           model(l);
           l.cell(1, 1).put("Width", Variant(100.0));
         },
         u"D"},
        {"ParagraphAdded",
         [](const Learner& l) {
           model(l);
           l.doc()["Paragraphs"]["Last"]["Range"].call("InsertParagraphAfter");
         },
         u"B",
         {},
         true},
    }),
    caseName<Case>);

using Q0408Errors = ExerciseErrors<408>;
TEST_P(Q0408Errors, AreReportedWithTheClassAndTestePoint) {
  run();
  // Split to read the rows, the first column is merged back on the error's path too.
  EXPECT_EQ(cellCount(learner()), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0408Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"CellWidthFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Width", 5941);
                              },
                              5941},
                             {"RowHeightFailsAfterTheSplit",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Height", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

// The learner's table is whole again after every evaluation: a later one passes the general
// check and judges the same.
TEST_F(ExerciseTest, Q0408EvaluatingTwiceLeavesTheTableAsItWas) {
  init(408);
  model(learner());
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    EXPECT_FALSE(host.erreurGenerale());
    EXPECT_EQ(text::utf8(host.cause()), "");
    EXPECT_EQ(cellCount(learner()), 7);
    EXPECT_FLOAT_EQ(learner().cell(1, 1)["Width"].toSingle(), 115.15f);
  }
}

TEST_F(ExerciseTest, Q0408SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      408, [](const Learner& l) { widths(l, 113.4, 113.4); }, u"B", model);
}

}  // namespace
}  // namespace exercises_test
