// The checks of the questions on tables (401 to 413), against a scripted Word.
#include <gtest/gtest.h>

#include "checks/check_fixture.h"
#include "exercise/unite_mesure.h"

using namespace checks_test;
using ole::Variant;

namespace {

const std::string T1 = "ActiveDocument.Tables.Item(1)";
std::string cellText(int c, int r) {
  return T1 + ".Columns.Item(" + std::to_string(c) + ").Cells.Item(" + std::to_string(r) +
         ").Range.Text";
}
Variant cell(const char16_t* s) {
  return Variant(std::u16string(s) + u"\r\a");
}

// Question 401 ---------------------------------------------------------------------------------

const Values k401{
    {"ActiveDocument.Bookmarks.Item(\"e01\").Range.End", 10},
    {"ActiveDocument.Tables.Count", 1},
    {T1 + ".Range.Start", 10},
    {T1 + ".Range.Information(18)", 4},
    {T1 + ".Range.Information(15)", 2},
    {T1 + ".Range.Cells.Count", 8},
};

class Check401 : public ::testing::TestWithParam<Case> {};
TEST_P(Check401, Verdict) {
  expectCase(401, k401, GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Check401,
    ::testing::Values(Case{"right", {}, u""},
                      Case{"wellAfterBookmark", {{T1 + ".Range.Start", 40}}, u""},
                      Case{
                          "negativeColumns", {{T1 + ".Range.Information(18)", -1}}, u"C", {u"-1"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Check401Errors, MissingBookmarkIsReportedWithTheClassName) {
  CheckRun r(401);
  r.given(k401, {{"ActiveDocument.Bookmarks.Item(\"e01\")", 5941}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5941);
  EXPECT_EQ(e.source(), r.reportedSource());
  EXPECT_EQ(r.verdict().complement.size(), 0u);
}

TEST(Check401Errors, ACodeSetBeforeAFailedSecondReadStaysWithoutItsComplement) {
  CheckRun r(401);
  r.given(k401);
  int reads = 0;
  r.word.state->onGet = [&](const std::string& p) {
    if (p == T1 + ".Range.Information(18)") {
      r.word.set(p, Variant(3));
      if (++reads == 2) throw ole::Error(462);
    }
  };
  EXPECT_EQ(r.runFailing().number(), 462);
  EXPECT_EQ(r.verdict().cause, u"C");
  EXPECT_TRUE(r.verdict().complement.empty());
}

TEST(Check401Errors, ASecondRightEvaluationKeepsTheEarlierCode) {
  CheckRun r(401);
  r.given(k401);
  r.given({{"ActiveDocument.Tables.Count", 2}});
  r.run();
  r.given({{"ActiveDocument.Tables.Count", 1}});
  r.run();
  EXPECT_EQ(r.verdict().cause, u"A");
}

// Question 402 ---------------------------------------------------------------------------------

const Values k402{
    {cellText(1, 1), cell(u"Au 01/01")},     {cellText(2, 1), cell(u"Destinations")},
    {cellText(3, 1), cell(u"Inscriptions")}, {cellText(1, 2), cell(u"")},
    {cellText(2, 2), cell(u"Tunis")},        {cellText(3, 2), cell(u"1250")},
};

class Check402 : public ::testing::TestWithParam<Case> {};
TEST_P(Check402, Verdict) {
  expectCase(402, k402, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check402, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

// Question 403 ---------------------------------------------------------------------------------

const Values k403{
    {T1 + ".Range.Information(15)", 3},
    {cellText(1, 2), cell(u"")},
    {cellText(2, 2), cell(u"Monterey")},
    {cellText(3, 2), cell(u"575")},
    {"ActiveDocument.Bookmarks.Exists(\"s01\")", Variant::boolean(true)},
    {"ActiveDocument.Bookmarks.Exists(\"s02\")", Variant::boolean(true)},
};

class Check403 : public ::testing::TestWithParam<Case> {};
TEST_P(Check403, Verdict) {
  expectCase(403, k403, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check403, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Check403Reads, TheCellsOfDestinationAndCountAreReadTwice) {
  CheckRun r(403);
  r.given(k403);
  r.run();
  EXPECT_EQ(r.st().count("get " + cellText(2, 2)), 2);
  EXPECT_EQ(r.st().count("get " + cellText(3, 2)), 2);
  EXPECT_EQ(r.st().count("get ActiveDocument"), 8);  // every read walks from the document
}

// Question 404 ---------------------------------------------------------------------------------

const std::string kHyphenation =
    T1 + ".Columns.Item(3).Cells.Item(1).Range.ParagraphFormat.Hyphenation";
const Values k404{
    {T1 + ".Range.Information(18)", 3},
    {"ActiveDocument.Bookmarks.Exists(\"s01\")", Variant::boolean(true)},
    {"ActiveDocument.Bookmarks.Exists(\"s02\")", Variant::boolean(true)},
    {"ActiveDocument.Bookmarks.Exists(\"s03\")", Variant::boolean(true)},
    {kHyphenation, Variant::boolean(true)},
};

class Check404 : public ::testing::TestWithParam<Case> {};
TEST_P(Check404, Verdict) {
  expectCase(404, k404, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check404, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Check404Reads, AMissingBookmarkStopsBeforeHyphenationIsRead) {
  CheckRun r(404);
  r.given(k404);
  r.given({{"ActiveDocument.Bookmarks.Exists(\"s01\")", Variant::boolean(false)}});
  r.run();
  EXPECT_EQ(r.verdict().cause, u"B");
  EXPECT_FALSE(r.st().logged("get " + kHyphenation));
  EXPECT_TRUE(r.st().logged("get ActiveDocument.Bookmarks.Exists(\"s03\")"));
}

// Question 405 ---------------------------------------------------------------------------------

std::string rowCell(int i) {
  return T1 + ".Rows.Item(1).Cells.Item(" + std::to_string(i) + ")";
}
std::string border(int i, int which) {
  return rowCell(i) + ".Borders.Item(" + std::to_string(which) + ")";
}
Values base405() {
  Values v{{T1 + ".Rows.Item(1).Cells.Count", 3}};
  for (int i = 1; i <= 3; ++i) {
    v[border(i, -3) + ".LineStyle"] = 1;
    v[border(i, -3) + ".LineWidth"] = 24;
    v[border(i, -1) + ".LineStyle"] = 1;
    v[border(i, -1) + ".LineWidth"] = 4;
    v[rowCell(i) + ".Shading.ForegroundPatternColor"] = -16777216;
    v[rowCell(i) + ".Shading.BackgroundPatternColor"] = 255;
  }
  return v;
}

class Check405 : public ::testing::TestWithParam<Case> {};
TEST_P(Check405, Verdict) {
  expectCase(405, base405(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check405, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Check405Reads, WidthOfATopBorderIsReadOnlyWhenItsStyleIsRight) {
  CheckRun r(405);
  r.given(base405());
  r.given({{border(2, -1) + ".LineStyle", 7}});
  r.run();
  EXPECT_EQ(r.verdict().cause, u"B");
  EXPECT_TRUE(r.st().logged("get " + border(1, -1) + ".LineWidth"));
  EXPECT_FALSE(r.st().logged("get " + border(2, -1) + ".LineWidth"));
}

// Question 406 ---------------------------------------------------------------------------------

class Check406 : public ::testing::TestWithParam<Case> {};
TEST_P(Check406, Verdict) {
  expectCase(406, {{T1 + ".Style", u"Tableau liste 2"}}, GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Check406,
    ::testing::Values(Case{"right", {}, u""},
                      Case{"lowerCase", {{T1 + ".Style", u"tableau liste 2"}}, u"A"}),
    [](const auto& i) { return std::string(i.param.name); });

// Question 407 ---------------------------------------------------------------------------------

const Values k407{{T1 + ".Columns.Count", 3},
                  {T1 + ".Rows.Count", 3},
                  {T1 + ".Columns.Item(1).Cells.Count", 1},
                  {T1 + ".Range.Cells.Count", 7}};

class Check407 : public ::testing::TestWithParam<Case> {};
TEST_P(Check407, Verdict) {
  expectCase(407, k407, GetParam());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Check407,
    ::testing::Values(Case{"right", {}, u""},
                      Case{"columnAdded", {{T1 + ".Columns.Count", 4}}, u"B"},
                      Case{"errorOnTableCells", {}, u"B", {}, {{T1 + ".Range.Cells", 5991}}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Check407Errors, AnErrorBeforeTheColumnsAreCountedIsReported) {
  CheckRun r(407);
  r.given(k407, {{T1 + ".Rows.Count", 5991}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5991);
  EXPECT_EQ(e.source(), r.reportedSource());
}

// Question 408 ---------------------------------------------------------------------------------

const std::string kSplit = "get " + T1 + ".Columns.Item(1).Cells.Item(1).Split(3,1)";
const std::string kMerge = "get " + T1 + ".Columns.Item(1).Cells.Merge";
std::string rowHeight(int i) {
  return T1 + ".Rows.Item(" + std::to_string(i) + ").Height";
}

Values base408(int unit) {
  const float width = unit == 1 ? 113.4f : 108.0f;
  const float height = unit == 1 ? 28.35f : 36.0f;
  return {{T1 + ".Cell(1,1).Width", 115.15f},
          {"Options.MeasurementUnit", unit},
          {T1 + ".Columns.Item(2).Width", width},
          {T1 + ".Columns.Item(3).Width", width},
          {T1 + ".Rows.Count", 3},
          {rowHeight(1), height},
          {rowHeight(2), 20.0f},
          {rowHeight(3), 14.0f}};
}

class Check408 : public ::testing::TestWithParam<Case> {};
TEST_P(Check408, VerdictInCentimetres) {
  expectCase(408, base408(1), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check408, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Check408Unit, InchesExpectInchSizesAndTheUnitIsKept) {
  k72058::gUniteMesure = 7;
  expectCase(408, base408(0), Case{"inches", {}, u""});
  EXPECT_EQ(k72058::gUniteMesure, 0);
  expectCase(408, base408(0),
             Case{"centimetreWidths", {{T1 + ".Columns.Item(2).Width", 113.4f}}, u"A"});
  expectCase(408, base408(1), Case{"centimetres", {}, u""});
  EXPECT_EQ(k72058::gUniteMesure, 1);
}

TEST(Check408Merge, TheFirstColumnIsMergedBackAfterTheReadsWhateverTheVerdict) {
  for (auto changes : {Values{}, Values{{rowHeight(1), 30.0f}}, Values{{rowHeight(2), 28.35f}}}) {
    CheckRun r(408);
    r.given(base408(1));
    r.given(changes);
    r.run();
    const int split = r.st().indexOf(kSplit);
    const int merge = r.st().indexOf(kMerge);
    ASSERT_GE(split, 0);
    EXPECT_GT(r.st().indexOf(".Rows.Item(1).Height"), split);
    EXPECT_GT(merge, r.st().indexOf(".Rows.Item(1).Height"));
    EXPECT_EQ(r.st().count(kMerge), 1);
    EXPECT_EQ(merge + 1, static_cast<int>(r.st().log.size()));  // the last thing done
  }
}

TEST(Check408Merge, NoSplitWhenTheCheckEndsBeforeTheRows) {
  CheckRun r(408);
  r.given(base408(1));
  r.given({{T1 + ".Cell(1,1).Width", 120.0f}});
  r.run();
  EXPECT_LT(r.st().indexOf("Split"), 0);
  EXPECT_LT(r.st().indexOf("Merge"), 0);
}

TEST(Check408Merge, AnErrorAfterTheSplitMergesBackThenIsReported) {
  CheckRun r(408);
  r.given(base408(1), {{rowHeight(2), 5991}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5991);
  EXPECT_EQ(e.source(), r.reportedSource());
  EXPECT_EQ(r.st().count(kMerge), 1);
  EXPECT_GT(r.st().indexOf(kMerge), r.st().indexOf(rowHeight(2)));
}

TEST(Check408Merge, AFailingMergeOnTheErrorPathLeavesTheFirstErrorToBeReported) {
  CheckRun r(408);
  r.given(base408(1), {{rowHeight(1), 5991}, {T1 + ".Columns.Item(1).Cells.Merge", 4198}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 5991);
  EXPECT_EQ(e.source(), r.reportedSource());
}

TEST(Check408Merge, AFailingMergeAfterTheReadsChangesNoVerdict) {
  // The merge only puts the learner's table back: its failure is no part of the judgement.
  for (auto [changes, cause] :
       {std::pair{Values{}, u""}, std::pair{Values{{rowHeight(1), 30.0f}}, u"B"},
        std::pair{Values{{rowHeight(3), 28.35f}}, u"C"}}) {
    CheckRun r(408);
    r.given(base408(1), {{T1 + ".Columns.Item(1).Cells.Merge", 4198}});
    r.given(changes);
    EXPECT_NO_THROW(r.run());
    EXPECT_EQ(r.verdict().cause, cause);
    EXPECT_EQ(r.st().count(kMerge), 1);
  }
}

// Question 409 ---------------------------------------------------------------------------------

const std::string kVertical = T1 + ".Rows.Item(1).Cells.VerticalAlignment";
const std::string kParagraph = T1 + ".Rows.Item(1).Range.ParagraphFormat.Alignment";

class Check409 : public ::testing::TestWithParam<Case> {};
TEST_P(Check409, Verdict) {
  expectCase(409, {{kVertical, 1}, {kParagraph, 1}}, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check409, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Check409Merge, SplitFirstThenMergedBackOnEveryPathErrorsIncluded) {
  {
    CheckRun r(409);
    r.given({{kVertical, 0}, {kParagraph, 0}});
    r.run();
    EXPECT_EQ(r.st().indexOf("get ActiveDocument"), 0);  // the split is the first thing done
    EXPECT_LT(r.st().indexOf("Split"), r.st().indexOf("Rows"));
    EXPECT_GT(r.st().indexOf(kMerge), r.st().indexOf(kParagraph));
  }
  {
    CheckRun r(409);
    r.given({{kVertical, 1}}, {{kParagraph, 5991}});
    ole::Error e = r.runFailing();
    EXPECT_EQ(e.number(), 5991);
    EXPECT_EQ(e.source(), r.reportedSource());
    EXPECT_EQ(r.st().count(kMerge), 1);
  }
  {
    CheckRun r(409);
    r.given({}, {{T1 + ".Columns.Item(1).Cells.Item(1).Split(3,1)", 4198}});
    EXPECT_EQ(r.runFailing().number(), 4198);
    EXPECT_EQ(r.st().count(kMerge), 0);  // nothing was split
  }
}

TEST(Check409Merge, AFailingMergeAfterTheVerdictIsReportedAndTheCodeStays) {
  // Merging back is the check's last step, under its trap: unlike 408's, its failure is reported.
  CheckRun r(409);
  r.given({{kVertical, 0}, {kParagraph, 0}}, {{T1 + ".Columns.Item(1).Cells.Merge", 4198}});
  ole::Error e = r.runFailing();
  EXPECT_EQ(e.number(), 4198);
  EXPECT_EQ(e.source(), r.reportedSource());
  EXPECT_EQ(r.verdict().cause, u"A");
}

// Question 410 ---------------------------------------------------------------------------------

class Check410 : public ::testing::TestWithParam<Case> {};
TEST_P(Check410, Verdict) {
  expectCase(410, {{T1 + ".Rows.Alignment", 1}}, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check410, ::testing::Values(Case{"centred", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

// Question 411 ---------------------------------------------------------------------------------

std::string cell411(int k, int j) {
  return T1 + ".Columns.Item(" + std::to_string(k) + ").Cells.Item(" + std::to_string(j) +
         ").Range";
}
Values base411() {
  Values v{{"ActiveDocument.Bookmarks.Item(\"s01\").Range.Tables.count", 1},
           {"ActiveDocument.Tables.Count", 2},
           {T1 + ".Columns.Count", 2},
           {T1 + ".Rows.Count", 6}};
  const char16_t* texts[2][6] = {
      {u"Destinations", u"Hong Kong", u"S\u00e3o Paulo", u"Las Palmas", u"Manhattan", u"St Lucia"},
      {u"Inscriptions", u"14781", u"13854", u"13503", u"12984", u"11548"}};
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= 6; ++j) {
      v[cell411(k, j) + ".Font.Color"] = 16711680;
      v[cell411(k, j) + "#"] = cell(texts[k - 1][j - 1]);
      v[cell411(k, j) + ".Text"] = cell(texts[k - 1][j - 1]);
    }
  }
  return v;
}

class Check411 : public ::testing::TestWithParam<Case> {};
TEST_P(Check411, Verdict) {
  expectCase(411, base411(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check411, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

// Question 412 ---------------------------------------------------------------------------------

std::string cell412(int c, int r) {
  return T1 + ".Columns(" + std::to_string(c) + ").Cells(" + std::to_string(r) + ")#";
}
Values base412() {
  const char16_t* rows[6][2] = {{u"Destinations", u"Inscriptions"}, {u"Hong Kong", u"14781"},
                                {u"S\u00e3o Paulo", u"13854"},      {u"Las Palmas", u"13503"},
                                {u"Manhattan", u"12984"},           {u"St Lucia", u"11548"}};
  Values v;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 2; ++c) v[cell412(c, r)] = cell(rows[r - 1][c - 1]);
  return v;
}

class Check412 : public ::testing::TestWithParam<Case> {};
TEST_P(Check412, Verdict) {
  expectCase(412, base412(), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Cases, Check412, ::testing::Values(Case{"right", {}, u""}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Check412Reads, TableIsHeldAndAllTwelveCellsAreReadBeforeComparing) {
  CheckRun r(412);
  r.given(base412());
  r.given({{cell412(1, 1), cell(u"x")}});
  r.run();
  EXPECT_EQ(r.verdict().cause, u"A");
  EXPECT_EQ(r.st().count("get ActiveDocument"), 1);
  EXPECT_TRUE(r.st().logged("get " + cell412(2, 6)));
}

// Question 413 ---------------------------------------------------------------------------------

// A cell holding a formula field: its text shows the code while field codes are shown.
struct Field413 {
  std::u16string code;    // empty: typed text, no field
  std::u16string result;  // what the cell shows
};

class Run413 {
 public:
  Run413(Field413 row7, Field413 row8, bool codesShown) : run(413) {
    run.given({{"ActiveWindow.View.ShowFieldCodes", Variant::boolean(codesShown)}});
    set(7, row7);
    set(8, row8);
    run.word.state->onGet = [this](const std::string& p) {
      for (int row : {7, 8}) {
        if (p != range(row) + "#") continue;
        const Field413& f = row == 7 ? r7_ : r8_;
        const bool shown = run.st().values.at("ActiveWindow.View.ShowFieldCodes").toBool();
        std::u16string t = f.code.empty() || !shown ? f.result : u"\x13 " + f.code + u" \x15";
        run.word.set(p, Variant(t + u"\r\a"));
      }
    };
  }
  static std::string range(int row) {
    return T1 + ".Columns.Item(2).Cells.Item(" + std::to_string(row) + ").Range";
  }
  bool codesShownAtEnd() const {
    return run.st().values.at("ActiveWindow.View.ShowFieldCodes").toBool();
  }
  CheckRun run;

 private:
  void set(int row, const Field413& f) {
    (row == 7 ? r7_ : r8_) = f;
    const size_t chars = f.code.empty() && f.result.empty() ? 1 : f.result.size() + 1;
    run.given({{range(row) + ".Characters.count", static_cast<int32_t>(chars)}});
  }
  Field413 r7_, r8_;
};

TEST(Check413, VerdictsAndTheFieldCodeDisplayLeftBehind) {
  struct Row {
    const char* name;
    Field413 row7, row8;
    bool shownBefore;
    std::u16string cause;
    bool shownAfter;
  };
  const Field413 sum{u"=SUM(ABOVE)", u"66670"};
  const Field413 average{u"=AVERAGE(B2:B6)", u"13334"};
  const Row rows[] = {
      {"right", sum, average, true, u"", false},
      {"rightCodesHidden", sum, average, false, u"", false},
      {"emptyRow7", {u"", u""}, average, true, u"A", true},
      {"typedRow7", {u"", u"66670"}, average, false, u"B", false},
      {"fieldNotAFormula", {u"PAGE", u"66670"}, average, false, u"B", false},
      {"wrongSum", {u"=SUM(ABOVE)", u"66671"}, average, true, u"C", true},
      {"emptyRow8", sum, {u"", u""}, false, u"D", false},
      {"typedRow8", sum, {u"", u"13334"}, true, u"E", true},
      {"twoDecimals", sum, {u"=AVERAGE(B2:B6) \\# \"0,00\"", u"13334,00"}, true, u"F", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Run413 r(row.row7, row.row8, row.shownBefore);
    r.run.run();
    EXPECT_EQ(r.run.verdict().cause, row.cause);
    EXPECT_TRUE(r.run.verdict().complement.empty());
    EXPECT_EQ(r.codesShownAtEnd(), row.shownAfter);
  }
}

TEST(Check413, AnErrorLeavesTheFieldCodeDisplayAsTheCheckHadSetIt) {
  // Codes hidden before; the check shows them, then fails reading row 7: nothing is put back.
  Run413 r({u"=SUM(ABOVE)", u"66670"}, {u"=AVERAGE(B2:B6)", u"13334"}, false);
  r.run.word.fail(Run413::range(7) + ".Characters", 5941);
  ole::Error e = r.run.runFailing();
  EXPECT_EQ(e.number(), 5941);
  EXPECT_EQ(e.source(), r.run.reportedSource());
  EXPECT_TRUE(r.codesShownAtEnd());
  EXPECT_EQ(r.run.st().count("put ActiveWindow.View.ShowFieldCodes=True"), 1);
  EXPECT_EQ(r.run.st().count("put ActiveWindow.View.ShowFieldCodes=False"), 0);
}

}  // namespace
