// Encrypted packages against programs nobody here wrote: msoffcrypto-tool (Python) and
// LibreOffice. Each test skips, saying what is missing, when its program is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/word/format/binary_doc.h"
#include "platform/word/format/compound_file.h"
#include "platform/word/format/office_crypto.h"
#include "support/files.h"
#include "support/run_program.h"

using namespace eword::format;
namespace fs = std::filesystem;
using k7test::readAll;
using k7test::writeAll;

namespace {

constexpr char kPassword[] = "Cl\xc3\xa9 de test 2003";  // UTF-8
constexpr char16_t kPassword16[] = u"Cl\u00e9 de test 2003";

class OfficeCryptoInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("eword-crypto-interop-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The password reaches the other programs through their environment, not their arguments.
    ::setenv("K72058_TEST_PASSWORD", kPassword, 1);
  }
  void TearDown() override {
    ::unsetenv("K72058_TEST_PASSWORD");
    fs::remove_all(dir_);
  }
  int python(const std::string& code, const std::vector<std::string>& args) {
    return k7test::runPython(code, args, (dir_ / "python.log").string());
  }
  std::string log() const { return readAll(dir_ / "python.log"); }
  fs::path dir_;
};

const char* const kMsoffcryptoDecrypt =
    "import msoffcrypto, os, sys\n"
    "f = msoffcrypto.OfficeFile(open(sys.argv[1], 'rb'))\n"
    "f.load_key(password=os.environ['K72058_TEST_PASSWORD'], verify_password=True)\n"
    "f.decrypt(open(sys.argv[2], 'wb'), verify_integrity=True)\n";

TEST_F(OfficeCryptoInterop, MsoffcryptoDecryptsWhatThisWordEncrypts) {
  if (!k7test::pythonHas("msoffcrypto"))
    GTEST_SKIP() << "python3-msoffcrypto-tool is not installed for /usr/bin/python3";
  // msoffcrypto takes a decryption for sound when it gives a zip: a real one, made by Python.
  ASSERT_EQ(python("import sys, zipfile\n"
                   "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                   "    z.writestr('word/document.xml', '<w:t>Inscriptions</w:t>' * 900)\n",
                   {(dir_ / "package.docx").string()}),
            0)
      << log();
  const std::string package = readAll(dir_ / "package.docx");
  writeAll(dir_ / "encrypted.docx", encryptPackage(package, kPassword16));
  // It checks the password's verifier and the HMAC of the data.
  ASSERT_EQ(python(kMsoffcryptoDecrypt,
                   {(dir_ / "encrypted.docx").string(), (dir_ / "plain.docx").string()}),
            0)
      << log();
  EXPECT_EQ(readAll(dir_ / "plain.docx"), package);
  ::setenv("K72058_TEST_PASSWORD", "cl\xc3\xa9 de test 2003", 1);
  EXPECT_NE(python(kMsoffcryptoDecrypt,
                   {(dir_ / "encrypted.docx").string(), (dir_ / "wrong.docx").string()}),
            0);
}

TEST_F(OfficeCryptoInterop, ThisWordDecryptsWhatMsoffcryptoEncrypts) {
  if (!k7test::pythonHas("msoffcrypto"))
    GTEST_SKIP() << "python3-msoffcrypto-tool is not installed for /usr/bin/python3";
  if (python("import msoffcrypto.format.ooxml as o, sys; "
             "sys.exit(0 if hasattr(o.OOXMLFile, 'encrypt') else 1)",
             {}) != 0)
    GTEST_SKIP() << "this msoffcrypto-tool cannot encrypt (it does from version 5.1; "
                    "scripts/test.sh fetches one through scripts/test-tools.sh)";
  // msoffcrypto encrypts only what it takes for an Office package: an exercise document (one with
  // a picture, so that it spans several segments of the encrypted stream).
  const std::string package = readAll(K72058_SOURCE_DIR "/data/exercises/07205822.doc");
  ASSERT_GT(package.size(), 4096u);  // more than one segment of the encrypted stream
  writeAll(dir_ / "plain.docx", package);
  ASSERT_EQ(python("import msoffcrypto, os, sys\n"
                   "from msoffcrypto.format.ooxml import OOXMLFile\n"
                   "f = OOXMLFile(open(sys.argv[1], 'rb'))\n"
                   "f.encrypt(os.environ['K72058_TEST_PASSWORD'], open(sys.argv[2], 'wb'))\n",
                   {(dir_ / "plain.docx").string(), (dir_ / "encrypted.docx").string()}),
            0)
      << log();
  const std::string encrypted = readAll(dir_ / "encrypted.docx");
  EXPECT_EQ(decryptPackage(encrypted, kPassword16).package, package);
  EXPECT_THROW(decryptPackage(encrypted, u"Cle de test 2003"), EncryptionError);
}

TEST_F(OfficeCryptoInterop, ThisWordDecryptsWhatLibreOfficeEncrypts) {
  std::optional<std::string> soffice = findConverter();
  if (!soffice) GTEST_SKIP() << "soffice is not installed (libreoffice-writer-nogui)";
  if (!k7test::pythonHas("uno")) GTEST_SKIP() << "python3-uno is not installed";
  writeAll(dir_ / "source.txt", "Protected by LibreOffice\n");
  ASSERT_EQ(k7test::runProgram({"/usr/bin/python3",
                                K72058_SOURCE_DIR "/tests/platform/word/format/interop/"
                                                  "libreoffice_save_encrypted.py",
                                *soffice, (dir_ / "profile").string(),
                                (dir_ / "source.txt").string(), (dir_ / "encrypted.docx").string()},
                               (dir_ / "python.log").string()),
            0)
      << log();
  const std::string encrypted = readAll(dir_ / "encrypted.docx");
  ASSERT_EQ(compoundContentOf(encrypted), CompoundContent::EncryptedPackage);
  const std::string info = readCompoundFile(encrypted).stream("EncryptionInfo");
  // Which of the two encryptions this LibreOffice writes (the test reads either).
  std::cout << "LibreOffice writes EncryptionInfo version " << int(info[0]) << "." << int(info[2])
            << "\n";
  const std::string package = decryptPackage(encrypted, kPassword16).package;
  writeAll(dir_ / "plain.docx", package);
  ASSERT_EQ(python("import sys, zipfile; "
                   "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml')"
                   ".decode())",
                   {(dir_ / "plain.docx").string()}),
            0)
      << log();
  EXPECT_NE(log().find("Protected by LibreOffice"), std::string::npos);
  try {
    decryptPackage(encrypted, u"Cl\u00e9 de test 2004");
    ADD_FAILURE() << "a wrong password opened it";
  } catch (const EncryptionError& e) {
    EXPECT_EQ(e.kind(), EncryptionError::Kind::WrongPassword);
  }
}

}  // namespace
