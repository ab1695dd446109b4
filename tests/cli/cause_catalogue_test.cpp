#include <gtest/gtest.h>

#include <set>

#include "cli/cause_catalogue.h"

using namespace cli;

TEST(CauseCatalogue, EveryQuestionHasItsCodesOnceEach) {
  // The number of codes each question's checks can give, 401 to 423.
  const size_t counts[] = {5, 6, 7, 2, 3, 1, 2, 4, 3, 1, 4, 1, 6, 2, 2, 4, 6, 6, 6, 6, 4, 4, 2};
  for (int q = 401; q <= 423; ++q) {
    const auto& causes = questionCauses(q);
    EXPECT_EQ(causes.size(), counts[q - 401]) << q;
    std::set<std::string> codes;
    for (const auto& c : causes) {
      EXPECT_EQ(c.code.size(), 1u) << q;
      EXPECT_TRUE(c.code[0] >= 'A' && c.code[0] <= 'G') << q << " " << c.code;
      EXPECT_FALSE(c.meaning.empty());
      codes.insert(c.code);
    }
    EXPECT_EQ(codes.size(), causes.size()) << q;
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
