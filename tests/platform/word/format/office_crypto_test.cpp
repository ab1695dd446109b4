#include "platform/word/format/office_crypto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/word/format/compound_file.h"

using namespace eword::format;
using Kind = EncryptionError::Kind;

namespace {

std::string hexOf(const SecretBytes& b) {
  static const char* const digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < b.size(); ++i) {
    s += digits[b.data()[i] >> 4];
    s += digits[b.data()[i] & 15];
  }
  return s;
}

std::vector<uint8_t> counting(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i);
  return v;
}

// Expected bytes computed apart from this code (Python's hashlib over the documented steps).
TEST(OfficeCrypto, KeyDerivationGivesTheKnownBytes) {
  const std::u16string password = u"Mot de passe \u00e9";
  const std::vector<uint8_t> keyValueBlock = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};
  EXPECT_EQ(hexOf(agilePasswordKey(password, counting(16), 100000, keyValueBlock, 32,
                                   HashAlgorithm::Sha512)),
            "b58186cbd9abb29b5bed4209ce806322e1ccaa5d1ecdc9f9b0d57f3a243d918f");
  // A hash shorter than the key is padded with 0x36.
  EXPECT_EQ(hexOf(agilePasswordKey(password, counting(16), 100000, keyValueBlock, 32,
                                   HashAlgorithm::Sha1)),
            "08d0ea8964c06d0f9af2da551ae28acab0d5aea4363636363636363636363636");
  EXPECT_EQ(hexOf(standardPasswordKey(password, counting(16), 16)),
            "c5eebee4714b8dc2218c6864227e6c3d");
}

// A package-like text with a marker that must not show through the encryption.
std::string packageOf(size_t n) {
  std::string s = "PK\x03\x04 word/document.xml Inscriptions ";
  while (s.size() < n) s += static_cast<char>('a' + s.size() % 26);
  s.resize(n);
  return s;
}

class EncryptedPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { key_ = new PackageKey(PackageKey::forPassword(u"Secret 42")); }
  static void TearDownTestSuite() {
    delete key_;
    key_ = nullptr;
  }
  static PackageKey* key_;
};
PackageKey* EncryptedPackage::key_ = nullptr;

TEST_F(EncryptedPackage, DecryptsToTheSameBytesOnEverySegmentEdge) {
  for (size_t n : {size_t{1}, size_t{15}, size_t{16}, size_t{4095}, size_t{4096}, size_t{4097},
                   size_t{3 * 4096 + 100}}) {
    const std::string package = packageOf(n);
    const std::string file = encryptPackage(package, *key_);
    EXPECT_EQ(compoundContentOf(file), CompoundContent::EncryptedPackage);
    DecryptedPackage d = decryptPackage(file, u"Secret 42");
    EXPECT_EQ(d.package, package) << n;
    // The key that opened it encrypts it again.
    EXPECT_EQ(d.key.secret().bytes(), key_->secret().bytes());
  }
}

TEST_F(EncryptedPackage, HoldsNeitherThePackageNorThePasswordInTheClear) {
  const std::string package = packageOf(9000);
  const std::string file = encryptPackage(package, *key_);
  EXPECT_EQ(file.find("Inscriptions"), std::string::npos);
  EXPECT_EQ(file.find("Secret 42"), std::string::npos);
  EXPECT_EQ(file.find(std::string("S\0e\0c\0r\0e\0t\0", 12)), std::string::npos);
  // Each save draws new salts: the same package never gives the same bytes twice.
  const CompoundFile a = readCompoundFile(file);
  const CompoundFile b = readCompoundFile(encryptPackage(package, *key_));
  EXPECT_NE(a.stream("EncryptedPackage"), b.stream("EncryptedPackage"));
  // What a reader needs to know the package is encrypted, besides the two streams.
  for (const char* s : {"\x06"
                        "DataSpaces/Version",
                        "\x06"
                        "DataSpaces/DataSpaceMap",
                        "\x06"
                        "DataSpaces/DataSpaceInfo/StrongEncryptionDataSpace",
                        "\x06"
                        "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06"
                        "Primary"})
    EXPECT_TRUE(a.has(s)) << s + 1;
}

Kind kindOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EncryptionError& e) {
    return e.kind();
  }
  ADD_FAILURE() << "no EncryptionError";
  return Kind::Unsupported;
}

TEST_F(EncryptedPackage, AWrongPasswordIsToldApartFromADamagedFile) {
  const std::string file = encryptPackage(packageOf(5000), *key_);
  for (const char16_t* wrong : {u"secret 42", u"Secret 4", u"Secret 42 ", u""})
    EXPECT_EQ(kindOf([&] { decryptPackage(file, wrong); }), Kind::WrongPassword);

  const CompoundFile good = readCompoundFile(file);
  struct Case {
    const char* name;
    std::function<void(CompoundFile&)> damage;
    Kind expected;
  } cases[] = {
      {"a byte of the data changed",
       [](CompoundFile& f) { f.streams["EncryptedPackage"][5000] ^= 1; }, Kind::Damaged},
      {"the size says more than the data holds",
       [](CompoundFile& f) { f.streams["EncryptedPackage"][2] = 1; }, Kind::Damaged},
      {"the data cut short", [](CompoundFile& f) { f.streams["EncryptedPackage"].resize(4000); },
       Kind::Damaged},
      {"no EncryptedPackage", [](CompoundFile& f) { f.streams.erase("EncryptedPackage"); },
       Kind::Damaged},
      {"EncryptionInfo cut in its descriptor",
       [](CompoundFile& f) { f.streams["EncryptionInfo"].resize(200); }, Kind::Damaged},
      {"EncryptionInfo of 6 bytes", [](CompoundFile& f) { f.streams["EncryptionInfo"].resize(6); },
       Kind::Damaged},
      {"an unknown version", [](CompoundFile& f) { f.streams["EncryptionInfo"][0] = 9; },
       Kind::Damaged},
      {"extensible encryption",
       [](CompoundFile& f) {
         f.streams["EncryptionInfo"][0] = 4;
         f.streams["EncryptionInfo"][2] = 3;
       },
       Kind::Unsupported},
      {"a spin count beyond reason",
       [](CompoundFile& f) {
         std::string& s = f.streams["EncryptionInfo"];
         s.replace(s.find("spinCount=\"100000\""), 18, "spinCount=\"999999999\"");
       },
       Kind::Unsupported},
      {"a cipher other than AES",
       [](CompoundFile& f) {
         std::string& s = f.streams["EncryptionInfo"];
         s.replace(s.rfind("cipherAlgorithm=\"AES\""), 21, "cipherAlgorithm=\"DES\"");
       },
       Kind::Unsupported},
      {"a salt that is not base64",
       [](CompoundFile& f) {
         std::string& s = f.streams["EncryptionInfo"];
         s.replace(s.find("saltValue=\"") + 11, 4, "!!!!");
       },
       Kind::Damaged},
      {"the HMAC of another file",
       [](CompoundFile& f) {
         std::string& s = f.streams["EncryptionInfo"];
         size_t at = s.find("encryptedHmacValue=\"") + 20;
         s[at] = s[at] == 'A' ? 'B' : 'A';
       },
       Kind::Damaged},
  };
  for (const Case& c : cases) {
    CompoundFile f = good;
    c.damage(f);
    EXPECT_EQ(kindOf([&] { decryptPackage(writeCompoundFile(f), u"Secret 42"); }), c.expected)
        << c.name;
  }
  EXPECT_EQ(kindOf([&] { decryptPackage("PK\x03\x04 not encrypted", u"Secret 42"); }),
            Kind::Damaged);
  EXPECT_EQ(kindOf([&] { decryptPackage(file.substr(0, file.size() / 3), u"Secret 42"); }),
            Kind::Damaged);
}

// The standard encryption (EncryptionInfo 3.2, AES-128, SHA-1), as LibreOffice 7.4 wrote this
// file: the text "Chiffré par LibreOffice" saved as .docx with the password "Clé de test 2003".
TEST(OfficeCrypto, ReadsTheStandardEncryptionLibreOfficeWrites) {
  std::ifstream in(K72058_SOURCE_DIR
                   "/tests/platform/word/format/fixtures/libreoffice-standard-encryption.docx",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string file = bytes.str();
  ASSERT_EQ(readCompoundFile(file).stream("EncryptionInfo").substr(0, 4),
            std::string("\x03\x00\x02\x00", 4));
  const std::string package = decryptPackage(file, u"Cl\u00e9 de test 2003").package;
  EXPECT_EQ(package.substr(0, 4), "PK\x03\x04");
  // A zip ends with its end-of-central-directory record (no comment): nothing cut, nothing extra.
  ASSERT_GT(package.size(), 22u);
  EXPECT_EQ(package.substr(package.size() - 22, 4), "PK\x05\x06");
  EXPECT_NE(package.find("word/document.xml"), std::string::npos);
  EXPECT_EQ(kindOf([&] { decryptPackage(file, u"Cle de test 2003"); }), Kind::WrongPassword);
}

TEST(OfficeCrypto, EmptyPackageAndEmptyPasswordRoundTrip) {
  const std::string file = encryptPackage("", u"");
  EXPECT_EQ(decryptPackage(file, u"").package, "");
  EXPECT_EQ(kindOf([&] { decryptPackage(file, u"x"); }), Kind::WrongPassword);
}

}  // namespace
