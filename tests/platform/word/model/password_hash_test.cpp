#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/word/model/password_hash.h"

using eword::model::PasswordHash;

namespace {

// The cases below hash with the smallest count a file may hold, so that they stay quick; what
// the count changes is only the time a guess costs.
constexpr uint32_t kQuick = PasswordHash::kMinIterations;

TEST(PasswordHash, ANewHashUsesTheFullCountAndOpensWithItsPassword) {
  PasswordHash h = PasswordHash::of(u"motdepasse");
  EXPECT_EQ(h.iterations(), PasswordHash::kIterations);
  EXPECT_EQ(h.salt().size(), PasswordHash::kSaltBytes);
  EXPECT_EQ(h.hash().size(), PasswordHash::kHashBytes);
  EXPECT_TRUE(h.matches(u"motdepasse"));
}

TEST(PasswordHash, OnlyTheExactPasswordMatchesCaseAndAccentsCounting) {
  PasswordHash h = PasswordHash::of(u"Motdepassé", kQuick);
  EXPECT_TRUE(h.matches(u"Motdepassé"));
  for (const char16_t* other :
       {u"motdepassé", u"MOTDEPASSÉ", u"Motdepasse", u"Motdepassé ", u"", u"Motdepass"})
    EXPECT_FALSE(h.matches(other));
}

TEST(PasswordHash, TheSameSecretTwiceGivesTwoSaltsAndTwoHashes) {
  PasswordHash a = PasswordHash::of(u"secret", kQuick);
  PasswordHash b = PasswordHash::of(u"secret", kQuick);
  EXPECT_NE(a.salt(), b.salt());
  EXPECT_NE(a.hash(), b.hash());
  // A hash read back keeps its own count and salt and opens with the same password.
  PasswordHash back = PasswordHash::stored(a.iterations(), a.salt(), a.hash());
  EXPECT_TRUE(back.matches(u"secret"));
  EXPECT_FALSE(back.matches(u"Secret"));
}

TEST(PasswordHash, ValuesOutOfBoundsAreRefused) {
  struct Case {
    const char* what;
    uint32_t iterations;
    size_t saltBytes;
    size_t hashBytes;
  };
  for (const Case& c :
       {Case{"no iterations", 0, 16, 32}, Case{"too few", kQuick - 1, 16, 32},
        Case{"too many (a file that would hang Open)", PasswordHash::kMaxIterations + 1, 16, 32},
        Case{"short salt", kQuick, 7, 32}, Case{"long salt", kQuick, 65, 32},
        Case{"short hash", kQuick, 16, 31}, Case{"long hash", kQuick, 16, 33}}) {
    std::vector<uint8_t> s(c.saltBytes, 1), h(c.hashBytes, 2);
    EXPECT_THROW(PasswordHash::stored(c.iterations, s, h), std::invalid_argument) << c.what;
  }
  EXPECT_THROW(PasswordHash::of(u"x", 0), std::invalid_argument);
  EXPECT_THROW(PasswordHash::of(u"x", PasswordHash::kMaxIterations + 1), std::invalid_argument);
}

}  // namespace
