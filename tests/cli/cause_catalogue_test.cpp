/*
 * Holds the catalogue to the check sources themselves: the codes are scraped from the source text
 * for questions 401 to 423 and compared as a set with the codes the catalogue explains. A code
 * present on one side alone therefore fails the comparison for its question. The second test pins
 * general codes and the wording of verdicts, including that a general error and a question's own
 * error may share a letter.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "cli/cause_catalogue.h"

using namespace cli;

// The cause codes a question's checks can set: the one-letter string literals of its source
// (the checks write their codes as u"A", u"B", ... and no other one-letter capital).
std::set<std::string> codesTheChecksSet(int q) {
  std::ifstream in(std::string(K72058_SOURCE_DIR) + "/src/checks/question0" + std::to_string(q) +
                   ".cpp");
  // A file that cannot be opened yields an empty string, which the check below reports together
  // with the question number.
  std::string source(std::istreambuf_iterator<char>(in), {});
  EXPECT_FALSE(source.empty()) << "no check source for " << q;
  std::set<std::string> codes;
  static const std::regex literal(R"re(u"([A-Z])")re");
  for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
    codes.insert((*it)[1]);
  return codes;
}

TEST(CauseCatalogue, ExplainsExactlyTheCodesTheChecksCanSet) {
  for (int q = 401; q <= 423; ++q) {
    const auto& causes = questionCauses(q);
    std::set<std::string> explained;
    for (const auto& c : causes) {
      EXPECT_FALSE(c.meaning.empty()) << q << " " << c.code;
      // The set drops a repeated code silently, so only the false result of insert reveals a
      // duplicate entry.
      EXPECT_TRUE(explained.insert(c.code).second) << q << ": " << c.code << " twice";
    }
    EXPECT_EQ(explained, codesTheChecksSet(q)) << q;
  }
  EXPECT_TRUE(questionCauses(400).empty());
  EXPECT_FALSE(questionCause(405, "D"));
}

TEST(CauseCatalogue, GeneralCodesAndVerdicts) {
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
