// Question 413 end to end: formula fields in column 2 of the first table, the sum of the five
// counts (66670) in row 7 and their mean (13334) in row 8.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

void formula(const Learner& l, int32_t row, const char16_t* f, const char16_t* format = nullptr) {
  if (format)
    l.cell(row, 2).call("Formula",
                        {Named{"Formula", Variant(f)}, Named{"NumFormat", Variant(format)}});
  else
    l.cell(row, 2).call("Formula", {Named{"Formula", Variant(f)}});
}
void total(const Learner& l) {
  formula(l, 7, u"=SUM(ABOVE)");
}
void model(const Learner& l) {
  total(l);
  formula(l, 8, u"=AVERAGE(B2:B6)");
}
Action totalThen(const Action& more) {
  return then(total, more);
}
Late view(const Learner& l) {
  return l.word["ActiveWindow"]["View"];
}

using Q0413 = ExerciseCases<413>;
TEST_P(Q0413, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0413,
    ::testing::ValuesIn(std::vector<Case>{
        {"SumAndAverageFields", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"TotalTyped", [](const Learner& l) { l.type(7, 2, u"66670"); }, u"B"},
        {"TotalNotAFormula",
         [](const Learner& l) {
           l.doc()["Fields"].call("Add", {l.cell(7, 2)["Range"].variant(), 33});
         },
         u"B"},
        {"TotalOfFourCounts", [](const Learner& l) { formula(l, 7, u"=SUM(B2:B5)"); }, u"C"},
        {"MeanMissing", total, u"D"},
        {"MeanTyped", totalThen([](const Learner& l) { l.type(8, 2, u"13334"); }), u"E"},
        {"MeanWithTwoDecimals",
         totalThen([](const Learner& l) { formula(l, 8, u"=AVERAGE(B2:B6)", u"0,00"); }), u"F"},
        // AVERAGE(ABOVE) takes the total of row 7 in as well.
        {"MeanOfEverythingAbove",
         totalThen([](const Learner& l) { formula(l, 8, u"=AVERAGE(ABOVE)"); }), u"F"},
        {"MeanAsTheTotalDividedByFive",
         totalThen([](const Learner& l) { formula(l, 8, u"=B7/5"); }), u""},
        // The check itself shows the codes; the display the learner had does not matter.
        {"FieldCodesShownBefore",
         [](const Learner& l) {
           model(l);
           view(l).put("ShowFieldCodes", Variant::boolean(true));
         },
         u""},
        {"FigureChanged",
         [](const Learner& l) {
           model(l);
           l.type(4, 2, u"13504");
         },
         u"D",
         {},
         true},
    }),
    caseName<Case>);

using Q0413Errors = ExerciseErrors<413>;
TEST_P(Q0413Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0413Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"CharactersFail",
                              [](const Learner& l) {
                                model(l);
                                l.fail("Characters", 5941);
                              },
                              5941},
                         }),
                         caseName<ErrorCase>);

// Module puts the display of field codes back as the learner had it, whatever the verdict.
TEST_F(ExerciseTest, Q0413TheFieldCodeDisplayIsGivenBack) {
  for (bool shown : {false, true}) {
    for (const Action& answer : std::vector<Action>{
             model, totalThen([](const Learner& l) { formula(l, 8, u"=AVERAGE(ABOVE)"); })}) {
      init(413);
      answer(learner());
      view(learner()).put("ShowFieldCodes", Variant::boolean(shown));
      ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
      EXPECT_EQ(view(learner())["ShowFieldCodes"].toBool(), shown);
    }
  }
}

TEST_F(ExerciseTest, Q0413SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      413, total, u"D", [](const Learner& l) { formula(l, 8, u"=AVERAGE(B2:B6)"); }, model);
}

}  // namespace
}  // namespace exercises_test
