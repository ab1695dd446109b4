// The checks of the questions on shapes and pictures (414 to 423), against a scripted Word.
#include <gtest/gtest.h>

#include "checks/check_fixture.h"
#include "exercise/unite_mesure.h"

using namespace checks_test;
using ole::Variant;

namespace {

const std::string S = "ActiveDocument.Shapes";
const std::string S1 = S + ".Item(1)";
const std::string kViewType = "ActiveWindow.View.Type";

template <int N>
class CheckOf : public ::testing::TestWithParam<Case> {};

#define K7_CASES(N, BASE, ...)                                              \
  using Check##N = CheckOf<N>;                                              \
  TEST_P(Check##N, Verdict) {                                               \
    expectCase(N, BASE, GetParam());                                        \
  }                                                                         \
  INSTANTIATE_TEST_SUITE_P(Cases, Check##N, ::testing::Values(__VA_ARGS__), \
                           [](const auto& i) { return std::string(i.param.name); })

// Question 414 ---------------------------------------------------------------------------------

const Values k414{
    {kViewType, 1}, {S + ".Count", 1}, {S1 + ".Name", u"Rectangle 3"}, {S1 + ".Type", 1}};
K7_CASES(414, k414, (Case{"right", {}, u""}));

TEST(Check414View, NormalViewIsLeftInPrintLayoutWhateverTheVerdict) {
  for (int count : {0, 1, 2}) {
    CheckRun r(414);
    r.given(k414);
    r.given({{S + ".Count", count}});
    r.run();
    EXPECT_EQ(r.st().values.at(kViewType).toLong(), 3);
    EXPECT_LT(r.st().indexOf("put ActiveWindow.View.Type=3"), r.st().indexOf("Shapes"));
  }
  CheckRun r(414);
  r.given(k414);
  r.given({{kViewType, 3}});
  r.run();
  EXPECT_LT(r.st().indexOf("put"), 0);  // already in print layout: nothing written
}

// Question 415 ---------------------------------------------------------------------------------

const Values k415{{S1 + ".Height", 28.35f}, {S1 + ".Width", 141.75f}};
K7_CASES(415, k415, (Case{"right", {}, u""}),
         (Case{"otherAcceptedValues", {{S1 + ".Height", 28.8f}, {S1 + ".Width", 144.0f}}, u""}),
         (Case{"lastAcceptedValues", {{S1 + ".Height", 28.65f}, {S1 + ".Width", 143.3f}}, u""}),
         (Case{"height28_4", {{S1 + ".Height", 28.4f}}, u"B"}),
         (Case{"justBelow", {{S1 + ".Width", 141.74998f}}, u"B"}));

TEST(Check415Reads, AllEightReadsHappenBeforeTheDecision) {
  CheckRun r(415);
  r.given(k415);
  r.run();
  EXPECT_EQ(r.st().count("get " + S1 + ".Height"), 5);
  EXPECT_EQ(r.st().count("get " + S1 + ".Width"), 5);
  EXPECT_EQ(r.st().count("get ActiveDocument"), 10);
}

// Question 416 ---------------------------------------------------------------------------------

Values base416(int unit) {
  return {{S1 + ".Left", unit == 1 ? 354.4f : 360.0f},
          {S1 + ".Top", unit == 1 ? 255.15f : 252.0f},
          {"Options.MeasurementUnit", unit},
          {S1 + ".RelativeHorizontalPosition", 1},
          {S1 + ".RelativeVerticalPosition", 1}};
}
K7_CASES(416, base416(1), (Case{"right", {}, u""}));

TEST(Check416Unit, InchesAndTheUnitKeptOnlyPastTheFirstStep) {
  k72058::gUniteMesure = 1;
  expectCase(416, base416(0), Case{"inches", {}, u""});
  EXPECT_EQ(k72058::gUniteMesure, 0);
  k72058::gUniteMesure = 42;
  expectCase(416, base416(1),
             Case{"untouched", {{S1 + ".Left", 53.8f}, {S1 + ".Top", 14.75f}}, u"A"});
  EXPECT_EQ(k72058::gUniteMesure, 42);
}

// Question 417 ---------------------------------------------------------------------------------

const Values k417{{kViewType, 3},
                  {S1 + ".AutoShapeType", 108},
                  {S1 + ".Fill.Visible", 0},
                  {S1 + ".Line.Visible", -1},
                  {S1 + ".Line.ForeColor.RGB", 255},
                  {S1 + ".Line.Weight", 1.25f}};
K7_CASES(417, k417, (Case{"right", {}, u""}));

TEST(Check417Reads, TheShapeIsHeldAndTheViewPutInPrintLayout) {
  CheckRun r(417);
  r.given(k417);
  r.given({{kViewType, 6}});
  r.run();
  EXPECT_EQ(r.st().values.at(kViewType).toLong(), 3);
  EXPECT_EQ(r.st().count("get ActiveDocument"), 1);
  EXPECT_EQ(r.st().count("get " + S1 + ".AutoShapeType"), 2);
}

// Question 418 ---------------------------------------------------------------------------------

const std::string kText418 = S1 + ".TextFrame.TextRange";
const Values k418{{kViewType, 3},
                  {S + ".Count", 1},
                  {S1 + ".Height", 28.35f},
                  {S1 + ".Width", 141.75f},
                  {S1 + ".TextFrame.HasText", -1},
                  {kText418 + ".Paragraphs.Count", 1},
                  {kText418 + ".Text", u"Loisirs\r"},
                  {kText418 + ".Font.Size", 14.0f}};
K7_CASES(418, k418, (Case{"right", {}, u""}));

TEST(Check418Errors, NoFloatingShapeIsReported) {
  CheckRun r(418);
  r.given(k418, {{S1, 5941}});
  r.given({{S + ".Count", 0}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5941);
  EXPECT_EQ(e.source(), r.reportedSource());
}

// Question 419 ---------------------------------------------------------------------------------

const std::string S2 = S + ".Item(2)";
const std::string kText419 = S2 + ".TextFrame.TextRange";
const Values k419{{S + ".Count", 2},
                  {S2 + ".Type", 17},
                  {kText419 + ".Text", u"Horaires\r"},
                  {kText419 + ".Bold", -1},
                  {kText419 + ".Font.Size", 12.0f},
                  {kText419 + ".Paragraphs.Alignment", 1},
                  {S2 + ".Height", 28.35f},
                  {S2 + ".Width", 85.05f}};
K7_CASES(419, k419, (Case{"right", {}, u""}));

// Question 420 ---------------------------------------------------------------------------------

const std::string I = "ActiveDocument.InlineShapes";
const Values k420{{I + ".Count", 1},
                  {I + ".Item(1).Type", 3},
                  {"ActiveDocument.Bookmarks.Item(\"s01\").End", 12},
                  {"ActiveDocument.Bookmarks.Item(\"s01\").Start", 10}};
const Errors kNoTextEffect{{I + ".Item(1).TextEffect", 4605}};
K7_CASES(420, k420, (Case{"right", {}, u"", {}, kNoTextEffect}));

TEST(Check420Errors, AnErrorAfterTheExpectedOneReachesTheCallerUnreported) {
  CheckRun r(420);
  r.given(k420, kNoTextEffect);
  r.word.fail("ActiveDocument.Bookmarks.Item(\"s01\")", 5941);
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5941);
  EXPECT_EQ(e.source(), u"Microsoft Word");
}

TEST(Check420Reads, TheBookmarkIsHeldAndItsEndIsReadBeforeItsStart) {
  CheckRun r(420);
  r.given(k420, kNoTextEffect);
  r.run();
  EXPECT_EQ(r.verdict().cause, u"");
  const std::string b = "get ActiveDocument.Bookmarks.Item(\"s01\")";
  EXPECT_EQ(r.st().count(b), 1);
  const int end = r.st().indexOf(b + ".End");
  const int start = r.st().indexOf(b + ".Start");
  ASSERT_GE(end, 0);
  EXPECT_GT(start, end);
}

TEST(Check420Errors, AnErrorBeforeTheTextEffectIsReported) {
  CheckRun r(420);
  r.given(k420, {{I + ".Item(1).Type", 462}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 462);
  EXPECT_EQ(e.source(), r.reportedSource());
}

// Question 421 ---------------------------------------------------------------------------------

const std::string P = S1 + ".PictureFormat";
const Values k421{{S1 + ".Rotation", 180.0f}, {P + ".Contrast", 0.6f},  {P + ".Brightness", 0.45f},
                  {P + ".CropLeft", 0.0f},    {P + ".CropRight", 0.0f}, {P + ".CropTop", 0.0f},
                  {P + ".CropBottom", 12.5f}};
K7_CASES(421, k421, (Case{"right", {}, u""}));

TEST(Check421Reads, ShapeHeldAndPictureFormatFetchedForEachValue) {
  CheckRun r(421);
  r.given(k421);
  r.run();
  EXPECT_EQ(r.st().count("get ActiveDocument"), 1);
  EXPECT_EQ(r.st().count("get " + P), 6);
  EXPECT_LT(r.st().indexOf(".CropLeft"), r.st().indexOf(".CropRight"));
  EXPECT_LT(r.st().indexOf(".CropTop"), r.st().indexOf(".CropBottom"));
}

// Question 422 ---------------------------------------------------------------------------------

const Values k422{{S + ".Count", 2},
                  {S1 + ".Type", 1},
                  {S + ".Item(2).Type", 13},
                  {S + ".Item(2).WrapFormat.Type", 0}};
K7_CASES(422, k422, (Case{"right", {}, u""}));

TEST(Check422Reads, TheSecondTypeReadIsTheOneComparedWithPicture) {
  // Shape 1 answers its three type reads with changing values: the first read is the one
  // compared with the AutoShape type, the second the one compared with the picture type.
  struct Row {
    std::vector<int32_t> types;
    std::u16string cause;
  };
  const Row rows[] = {{{13, 1, 1}, u"B"}, {{1, 17, 17}, u""}, {{17, 13, 1}, u""}};
  for (const auto& row : rows) {
    CheckRun r(422);
    r.given(k422);
    size_t reads = 0;
    r.word.state->onGet = [&](const std::string& p) {
      if (p == S1 + ".Type") r.word.set(p, Variant(row.types[std::min<size_t>(reads++, 2)]));
    };
    r.run();
    EXPECT_EQ(r.verdict().cause, row.cause);
  }
}

TEST(Check422Errors, TwoAutoShapesAndNoPictureAskForShapeZero) {
  CheckRun r(422);
  r.given(k422, {{S + ".Item(0)", 5941}});
  r.given({{S + ".Item(2).Type", 1}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5941);
  EXPECT_EQ(e.source(), r.reportedSource());
}

// Question 423 ---------------------------------------------------------------------------------

const std::string H = "Selection.HeaderFooter.Shapes";
const Values k423{{H + ".Count", 1}, {H + ".Item(1).Type", 15}};
K7_CASES(423, k423, (Case{"wordArt", {}, u""}));

TEST(Check423Closing, BackToTheBodyAndStartOfLineInEveryOutcome) {
  for (int count : {0, 1}) {
    CheckRun r(423);
    r.given(k423);
    r.given({{H + ".Count", count}});
    r.run();
    const auto& log = r.st().log;
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 1], "get Selection.HomeKey(5)");
    EXPECT_EQ(r.st().values.at("ActiveWindow.ActivePane.View.SeekView").toLong(), 0);
    EXPECT_EQ(r.st().values.at("ActiveDocument.ActiveWindow.ActivePane.View.SeekView").toLong(), 9);
    EXPECT_LT(r.st().indexOf("Sections.Item(1).Range.Select"),
              r.st().indexOf("put ActiveDocument.ActiveWindow.ActivePane.View.SeekView=9"));
  }
}

TEST(Check423Closing, AnErrorAfterOpeningTheHeaderLeavesItOpen) {
  CheckRun r(423);
  r.given(k423, {{H + ".Item(1)", 462}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.source(), r.reportedSource());
  EXPECT_FALSE(r.st().values.contains("ActiveWindow.ActivePane.View.SeekView"));
  EXPECT_LT(r.st().indexOf("HomeKey"), 0);
}

// How often each value is read on a right document: a value needed twice is read twice, a held
// object is reached once.
TEST(CheckReads, EachValueIsReadAsOftenAsTheChecksSay) {
  struct Row {
    int32_t question;
    Values base;
    std::vector<std::pair<std::string, int>> counts;
  };
  const std::string T = S1 + ".TextFrame.TextRange";
  const Row rows[] = {
      {414, k414, {{S + ".Count", 5}, {S1 + ".Name", 1}, {S1 + ".Type", 1}, {"ActiveDocument", 7}}},
      {416,
       base416(1),
       {{S1 + ".Left", 2},
        {S1 + ".Top", 2},
        {"Options.MeasurementUnit", 1},
        {S1 + ".RelativeHorizontalPosition", 1},
        {S1 + ".RelativeVerticalPosition", 1}}},
      {418,
       k418,
       {{S + ".Count", 1},
        {S1 + ".Height", 1},
        {S1 + ".Width", 1},
        {T + ".Text", 1},
        {"ActiveDocument", 7}}},
      {419,
       k419,
       {{"ActiveDocument", 2},
        {S2 + ".TextFrame", 1},
        {kText419, 4},
        {S2 + ".Height", 2},
        {S2 + ".Width", 3}}},
      {420, k420, {{I + ".Count", 2}, {I + ".Item(1).Type", 2}}},
      {422,
       k422,
       {{S + ".Count", 2},
        {S1 + ".Type", 3},
        {S + ".Item(2).Type", 3},
        {S + ".Item(2).WrapFormat.Type", 2}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.question);
    CheckRun r(row.question);
    r.given(row.base, row.question == 420 ? kNoTextEffect : Errors{});
    r.run();
    EXPECT_EQ(r.verdict().cause, u"");
    for (const auto& [path, n] : row.counts) EXPECT_EQ(r.st().count("get " + path), n) << path;
  }
}

}  // namespace
