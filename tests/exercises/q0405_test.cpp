// Question 405 end to end: row 1 of the table with a 3 pt bottom border, a single 1/2 pt top
// border and a red fill. The delivered table has neither borders nor shading.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

constexpr int32_t kTop = -1, kBottom = -3;

Late row1(const Learner& l) {
  return l.table()["Rows"].call("Item", {1})["Cells"];
}
void border(const Late& cells, int32_t side, int32_t style, int32_t width) {
  cells["Borders"].call("Item", {side}).put("LineStyle", style);
  cells["Borders"].call("Item", {side}).put("LineWidth", width);
}
void borders(const Learner& l) {
  border(row1(l), kBottom, 1, 24);
  border(row1(l), kTop, 1, 4);
}
void model(const Learner& l) {
  borders(l);
  row1(l)["Shading"].put("BackgroundPatternColor", 255);
}
// The model answer, then one cell of row 1 changed.
Action modelThen(std::function<void(const Late& cell)> change, int32_t column = 2) {
  return [=](const Learner& l) {
    model(l);
    change(l.cell(1, column));
  };
}

using Q0405 = ExerciseCases<405>;
TEST_P(Q0405, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0405,
    ::testing::ValuesIn(std::vector<Case>{
        {"BordersAndFillOfRow1", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"OneCellWithoutBottomBorder",
         modelThen([](const Late& c) { c["Borders"].call("Item", {kBottom}).put("LineStyle", 0); }),
         u"A"},
        {"OneBottomBorderTwoAndAQuarterPoints",
         modelThen([](const Late& c) { c["Borders"].call("Item", {kBottom}).put("LineWidth", 18); },
                   3),
         u"A"},
        {"TopBorderDouble",
         modelThen([](const Late& c) { c["Borders"].call("Item", {kTop}).put("LineStyle", 7); }, 1),
         u"B"},
        {"TopBorderOnePoint",
         modelThen([](const Late& c) { c["Borders"].call("Item", {kTop}).put("LineWidth", 8); }),
         u"B"},
        {"NoTopBorder",
         [](const Learner& l) {
           border(row1(l), kBottom, 1, 24);
           row1(l)["Shading"].put("BackgroundPatternColor", 255);
         },
         u"B"},
        {"ForegroundNotAutomatic",
         modelThen([](const Late& c) { c["Shading"].put("ForegroundPatternColor", 0); }), u"C"},
        {"RedAsASolidPattern",
         [](const Learner& l) {
           borders(l);
           row1(l)["Shading"].put("Texture", 1000);
           row1(l)["Shading"].put("ForegroundPatternColor", 255);
         },
         u"C"},
        {"NoShading", borders, u"C"},
        {"OtherRedInOneCell",
         modelThen([](const Late& c) { c["Shading"].put("BackgroundPatternColor", 128); }), u"C"},
        // Only row 1 counts.
        {"OtherRowsAnyhow",
         [](const Learner& l) {
           model(l);
           l.table()["Rows"].call("Item", {2})["Cells"]["Shading"].put("BackgroundPatternColor",
                                                                       65535);
           border(l.table()["Rows"].call("Item", {3})["Cells"], kTop, 7, 12);
         },
         u""},
        // The top border may come from the table's style.
        {"TopBorderOfTheGridStyle",
         [](const Learner& l) {
           l.table().put("Style", Variant(u"Grille du tableau"));
           border(row1(l), kBottom, 1, 24);
           row1(l)["Shading"].put("BackgroundPatternColor", 255);
         },
         u""},
        // Later passes are not run.
        {"BordersAndShadingWrong",
         [](const Learner& l) { row1(l)["Shading"].put("ForegroundPatternColor", 255); }, u"A"},
        {"RowAdded",
         [](const Learner& l) {
           model(l);
           l.table()["Rows"].call("Add");
         },
         u"B",
         {},
         true},
    }),
    caseName<Case>);

using Q0405Errors = ExerciseErrors<405>;
TEST_P(Q0405Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0405Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"BordersFail",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Borders", 5941);
                              },
                              5941},
                             {"ShadingFails",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Shading", 4605);
                              },
                              4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0405SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(405, borders, u"C", model);
}

}  // namespace
}  // namespace exercises_test
