#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "checks/question_factory.h"
#include "cli/exercise_catalogue.h"
#include "contract/fichier.h"
#include "platform/automation/late.h"
#include "platform/unicode/unicode.h"

using namespace cli;

// The cause codes a question's checks can set: the one-letter string literals of its source
// (the checks write their codes as u"A", u"B", ... and no other one-letter capital).
std::set<std::string> codesTheChecksSet(int q) {
  std::ifstream in(std::string(K72058_SOURCE_DIR) + "/src/checks/question0" + std::to_string(q) +
                   ".cpp");
  std::string source(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(source.empty()) << "no check source for " << q;
  std::set<std::string> codes;
  static const std::regex literal(R"re(u"([A-Z])")re");
  for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
    codes.insert((*it)[1]);
  return codes;
}

TEST(ExerciseCatalogue, ExplainsExactlyTheCodesTheChecksCanSet) {
  for (int q = 401; q <= 423; ++q) {
    const auto& causes = questionCauses(q);
    std::set<std::string> explained;
    for (const auto& c : causes) {
      EXPECT_FALSE(c.meaning.empty()) << q << " " << c.code;
      EXPECT_TRUE(explained.insert(c.code).second) << q << ": " << c.code << " twice";
    }
    EXPECT_EQ(explained, codesTheChecksSet(q)) << q;
  }
  EXPECT_TRUE(questionCauses(400).empty());
  EXPECT_FALSE(questionCause(405, "D"));
}

TEST(ExerciseCatalogue, GeneralCodesAndVerdicts) {
  for (const char* code : {"AM", "%AL", "AN", "A", "B", "C", "D"})
    EXPECT_TRUE(generalCause(code, 405)) << code;
  EXPECT_FALSE(generalCause("Z"));
  EXPECT_NE(generalCause("D", 413)->find("14781"), std::string::npos);
  EXPECT_EQ(explainVerdict(401, false, ""), "right — nothing found wrong");
  EXPECT_EQ(explainVerdict(401, false, "C"),
            "CauseErreur C — the table's largest number of columns is not 4 (Complement: that "
            "number)");
  EXPECT_EQ(explainVerdict(405, true, "AM").rfind("general error AM — ", 0), 0u);
  // The general "B" is not question 405's own "B".
  EXPECT_NE(explainVerdict(405, true, "B"), explainVerdict(405, false, "B"));
  EXPECT_NE(explainVerdict(406, false, "Q").find("does not have"), std::string::npos);
}

// The files of each record are those the question's own work-file list names, in its order.
TEST(ExerciseCatalogue, FilesAreTheQuestionsWorkFiles) {
  ASSERT_EQ(exercises().size(), 23u);
  int q = kFirstExercise;
  for (const auto& e : exercises()) {
    EXPECT_EQ(e.question, q++);
    EXPECT_EQ(exercise(e.question), &e);
    ole::Late list = ole::Late(k72058::createQuestion(e.question))["FichiersDeTravail"];
    ASSERT_EQ(list["count"].toLong(), static_cast<int32_t>(e.files.size())) << e.question;
    for (size_t i = 0; i < e.files.size(); ++i) {
      auto f =
          k72058::Fichier::fromVariant(list.call("Item", {static_cast<int32_t>(i + 1)}).variant());
      EXPECT_EQ(text::utf8(f.NomSource), e.files[i].source) << e.question;
      EXPECT_EQ(text::utf8(f.NomDest), e.files[i].name) << e.question;
    }
    // A statement is one readable line.
    EXPECT_FALSE(e.statement.empty()) << e.question;
    EXPECT_EQ(e.statement.find('\n'), std::string::npos) << e.question;
  }
  EXPECT_EQ(exercise(kFirstExercise - 1), nullptr);
  EXPECT_EQ(exercise(kLastExercise + 1), nullptr);
}

// The rules of the general check, in its order: the paragraph count only where it holds the
// document to it, the question's own structure last.
TEST(ExerciseCatalogue, ValidityRulesInTheOrderOfTheCheck) {
  const struct {
    int question;
    std::vector<std::string> codes;
    const char* last;
  } rows[] = {
      {401, {"C", "A", "D"}, "it has the bookmark e01"},
      {402, {"C", "A", "B", "D", "D", "D", "D", "D"}, "it has exactly 8 cells"},
      {404, {"C", "A", "D", "D", "D"}, "it has exactly 1 table"},
      {413,
       {"C", "A", "B", "D", "D", "D", "D", "D", "D"},
       "it has column 2 of table 1 reading 14781, 13854, 13503, 12984, 11548 in rows 2 to 6"},
      {419, {"C", "A", "B", "D", "D", "D"}, "it has a floating shape named \"AutoShape 4\""},
  };
  for (const auto& r : rows) {
    auto rules = validityRules(*exercise(r.question));
    std::vector<std::string> codes;
    for (const auto& rule : rules) codes.push_back(rule.code);
    EXPECT_EQ(codes, r.codes) << r.question;
    EXPECT_EQ(rules.back().rule, r.last) << r.question;
  }
}
