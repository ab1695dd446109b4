// Question 411 end to end: a blue table of 2 columns and 6 rows built at the bookmark "s01" (an
// empty paragraph of the delivered document), headed "Destinations" and "Inscriptions", every
// cell filled; the document's other table further on.
#include "exercises/exercise_fixture.h"

namespace exercises_test {
namespace {

constexpr int32_t kBlue = 16711680;

const std::vector<std::vector<std::u16string>> kFigures = {
    {u"Destinations", u"Inscriptions"}, {u"Hong Kong", u"14781"}, {u"S\u00e3o Paulo", u"13854"},
    {u"Las Palmas", u"13503"},          {u"Manhattan", u"12984"}, {u"St Lucia", u"11548"},
};

Late atBookmark(const Learner& l) {
  return l.doc()["Bookmarks"].call("Item", {u"s01"})["Range"];
}
// A table added at `where` and typed; it is table `index` of the document.
void build(const Learner& l, const Late& where, const std::vector<std::vector<std::u16string>>& t,
           int32_t index = 1) {
  l.doc()["Tables"].call("Add", {where.variant(), static_cast<int32_t>(t.size()),
                                 static_cast<int32_t>(t.front().size())});
  for (size_t r = 0; r < t.size(); ++r)
    for (size_t c = 0; c < t[r].size(); ++c)
      l.type(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1), t[r][c], index);
}
void colour(const Learner& l) {
  l.table()["Range"]["Font"].put("Color", kBlue);
}
void model(const Learner& l) {
  build(l, atBookmark(l), kFigures);
  colour(l);
}
Action modelThen(const Action& more) {
  return then(model, more);
}
// The figures with one cell changed.
Action with(int32_t row, int32_t column, const char16_t* text) {
  return [=](const Learner& l) {
    auto t = kFigures;
    t[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)] = text;
    build(l, atBookmark(l), t);
    colour(l);
  };
}
Late endOfDocument(const Learner& l) {
  return l.doc()["Paragraphs"]["Last"]["Range"];
}

using Q0411 = ExerciseCases<411>;
TEST_P(Q0411, IsJudgedAsItsChecksSay) {
  run();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Q0411,
    ::testing::ValuesIn(std::vector<Case>{
        {"BlueTableAtTheBookmark", model, u""},
        {"Untouched", [](const Learner&) {}, u"A"},
        {"TableAtTheEndOfTheDocument",
         [](const Learner& l) {
           build(l, endOfDocument(l), kFigures, 2);
           l.table(2)["Range"]["Font"].put("Color", kBlue);
         },
         u"A"},
        {"OtherTableDeleted", modelThen([](const Learner& l) { l.table(2).call("Delete"); }), u"B"},
        {"ThreeTables", modelThen([](const Learner& l) {
           l.doc()["Tables"].call("Add", {endOfDocument(l).variant(), 1, 1});
         }),
         u"B"},
        {"SevenRows", modelThen([](const Learner& l) {
           l.table()["Rows"].call("Add");
           l.type(7, 1, u"Tunis");
           l.type(7, 2, u"1250");
           colour(l);
         }),
         u"C"},
        {"ThreeColumns",
         [](const Learner& l) {
           build(l, atBookmark(l), {{u"Destinations", u"Inscriptions", u"Pays"}});
           colour(l);
         },
         u"C"},
        {"OneCellBlack",
         modelThen([](const Learner& l) { l.cell(3, 2)["Range"]["Font"].put("Color", 0); }), u"B"},
        {"OneCellPartlyBlack", modelThen([](const Learner& l) {
           const int32_t s = l.cell(2, 1)["Range"]["Start"].toLong();
           l.range(s, s + 4)["Font"].put("Color", 0);
         }),
         u"B"},
        {"HeadingsLeftBlack", modelThen([](const Learner& l) {
           l.table()["Rows"].call("Item", {1})["Range"]["Font"].put("Color", -16777216);
         }),
         u"B"},
        {"DestinationsInLowerCase", with(1, 1, u"destinations"), u"D"},
        {"InscriptionsMisspelt", with(1, 2, u"Inscription"), u"D"},
        {"LongerHeadings",
         [](const Learner& l) {
           with(1, 1, u"Destinations 2004")(l);
           l.type(1, 2, u"Inscriptions au 01/01");
         },
         u""},
        {"OneCellEmpty", with(4, 2, u""), u"D"},
        {"ColourWrongAndOneCellEmpty",
         [](const Learner& l) {
           auto t = kFigures;
           t[3][1] = u"";
           build(l, atBookmark(l), t);
         },
         u"B"},
        {"BookmarkDeleted",
         modelThen([](const Learner& l) { l.deleteBookmark(u"s01"); }),
         u"D",
         {},
         true},
        {"OneColumn",
         [](const Learner& l) { build(l, atBookmark(l), {{u"Destinations"}}); },
         u"D",
         {},
         true},
    }),
    caseName<Case>);

using Q0411Errors = ExerciseErrors<411>;
TEST_P(Q0411Errors, AreReportedWithTheClassAndTestePoint) {
  run();
}

INSTANTIATE_TEST_SUITE_P(Cases, Q0411Errors,
                         ::testing::ValuesIn(std::vector<ErrorCase>{
                             {"ColourFails",
                              modelThen([](const Learner& l) { l.fail("Color", 5941); }), 5941},
                             {"TablesOfTheBookmarkFail",
                              modelThen([](const Learner& l) { l.fail("Range", 4605); }), 4605},
                         }),
                         caseName<ErrorCase>);

TEST_F(ExerciseTest, Q0411SecondEvaluationKeepsTheEarlierCode) {
  runSecondEvaluation(
      411, [](const Learner& l) { build(l, atBookmark(l), kFigures); }, u"B", colour, model);
}

}  // namespace
}  // namespace exercises_test
