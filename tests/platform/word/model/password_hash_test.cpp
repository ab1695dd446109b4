#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

std::vector<uint8_t> bytesOf(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::vector<uint8_t> countingSalt(size_t n) {
  std::vector<uint8_t> salt(n);
  for (size_t i = 0; i < n; ++i) salt[i] = static_cast<uint8_t>(i + 1);
  return salt;
}

// Hashes worked out by another implementation of PBKDF2-HMAC-SHA256 (Python's hashlib) over the
// UTF-8 form of the password: a file saved by any earlier build must keep opening, so the
// derivation (hash function, encoding, count, length) may never change under a stored hash.
TEST(PasswordHash, KnownHashesOfFixedSaltsOpenWithTheirPassword) {
  struct Case {
    const char* what;
    size_t saltBytes;
    const char* hash;
  };
  for (const Case& c : {Case{"shortest salt", 8,
                             "e707a3b25135cac4a760070bf63220a2617f72974dda7f48e3f7a37e75bd47d2"},
                        Case{"longest salt", 64,
                             "451f1100effd8cfc673bbf6c63d7ba91113bdb639469af2743d74d5a0ff1b211"}}) {
    SCOPED_TRACE(c.what);
    PasswordHash h = PasswordHash::stored(kQuick, countingSalt(c.saltBytes), bytesOf(c.hash));
    EXPECT_TRUE(h.matches(u"Motdepassé"));
    EXPECT_FALSE(h.matches(u"Motdepasse"));
  }
  // The same salt and count under HMAC-SHA1 give another hash, which must not open.
  PasswordHash sha1 = PasswordHash::stored(
      kQuick, countingSalt(8),
      bytesOf("c939f33f1232ddd82a61c4e92738bc3d1ba2bfb26687f98944e77c791136aa3b"));
  EXPECT_FALSE(sha1.matches(u"Motdepassé"));
}

TEST(PasswordHash, ValuesAtTheBoundsAreAccepted) {
  // The bounds that files hold: 1 000 to 10 000 000 iterations, 8 to 64 bytes of salt.
  std::vector<uint8_t> h(32, 2);
  for (uint32_t iterations : {1000u, 10000000u})
    for (size_t saltBytes : {size_t{8}, size_t{64}})
      EXPECT_NO_THROW(PasswordHash::stored(iterations, countingSalt(saltBytes), h))
          << iterations << " iterations, " << saltBytes << " bytes of salt";
  EXPECT_EQ(PasswordHash::of(u"x", 1000).iterations(), 1000u);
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
