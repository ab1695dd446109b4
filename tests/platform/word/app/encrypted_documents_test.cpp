// Protected documents are saved encrypted and opened by decrypting them; Word 97-2003 binary
// documents are converted or refused. Through Documents.Open, Save and SaveAs, as a learner's
// macro or the component reaches them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"
#include "platform/word/app/word_fixture.h"
#include "platform/word/format/compound_file.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/docx.h"
#include "platform/word/format/office_crypto.h"
#include "platform/word/model/document.h"

using namespace ole;
using eword::testing::WordTest;
namespace format = eword::format;

namespace {

constexpr int32_t kWrongPassword = 5408;
constexpr int32_t kCorrupted = 5792;

class EncryptedDocuments : public WordTest {
 protected:
  Late app;
  void SetUp() override {
    WordTest::SetUp();
    app = startWord();
  }
  Late docs() { return app["Documents"]; }
  std::string read(const std::u16string& file) {
    std::ifstream in(win::nativePath(file), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void write(const std::u16string& file, const std::string& bytes) {
    std::ofstream(win::nativePath(file), std::ios::binary) << bytes;
  }
  Late open(const std::u16string& file, std::optional<std::u16string> password) {
    if (!password) return docs().call("Open", {file});
    return docs().call("Open", {Named{"FileName", file}, Named{"PasswordDocument", *password}});
  }
  std::u16string descriptionOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kCorrupted);
      return e.description();
    }
    ADD_FAILURE() << "no error";
    return {};
  }
};

TEST_F(EncryptedDocuments, AProtectedDocumentIsSavedEncryptedAndOpensOnlyWithItsPassword) {
  const std::u16string file = path("Protégé.doc");
  Late doc = docs().call("Add");
  doc["Content"].call("InsertAfter", {u"Relevé de notes"});
  doc.call("SaveAs", {Named{"FileName", file}, Named{"Password", u"Motdepassé"}});
  doc.call("Close");

  const std::string bytes = read(file);
  EXPECT_EQ(format::compoundContentOf(bytes), format::CompoundContent::EncryptedPackage);
  EXPECT_EQ(bytes.find("Relev"), std::string::npos);
  // The bytes inside are the document's .docx package.
  auto inside = format::readDocx(format::decryptPackage(bytes, u"Motdepassé").package);
  EXPECT_EQ(inside->text(0, 0, 15, false), u"Relevé de notes");

  for (std::optional<std::u16string> wrong :
       {std::optional<std::u16string>(), std::optional<std::u16string>(u"motdepassé"),
        std::optional<std::u16string>(u"")})
    EXPECT_EQ(errorOf([&] { open(file, wrong); }), kWrongPassword);
  Late back = open(file, u"Motdepassé");
  EXPECT_TRUE(back["HasPassword"].toBool());
  EXPECT_EQ(back["Content"]["Text"].toString().substr(0, 15), u"Relevé de notes");
  // Saved again, it stays encrypted (with the key it was opened with).
  back["Content"].call("InsertAfter", {u" 2003"});
  back.call("Save");
  back.call("Close");
  EXPECT_EQ(format::compoundContentOf(read(file)), format::CompoundContent::EncryptedPackage);
  Late again = open(file, u"Motdepassé");
  EXPECT_NE(again["Content"]["Text"].toString().find(u"2003"), std::u16string::npos);
}

// A file another program encrypted holds no password hash of this Word: the password that
// decrypts it protects it, and the next save encrypts it again.
TEST_F(EncryptedDocuments, AFileEncryptedElsewhereKeepsItsProtection) {
  eword::model::Document plain;
  plain.insertText(0, 0, u"Chiffré ailleurs");
  const std::u16string file = path("Ailleurs.doc");
  write(file, format::encryptPackage(format::serialize(plain), u"clé"));
  Late doc = open(file, u"clé");
  EXPECT_TRUE(doc["HasPassword"].toBool());
  doc.put("Saved", Variant::boolean(false));
  doc.call("Save");
  doc.call("Close");
  EXPECT_EQ(format::compoundContentOf(read(file)), format::CompoundContent::EncryptedPackage);
  EXPECT_EQ(errorOf([&] { open(file, std::nullopt); }), kWrongPassword);
  EXPECT_NO_THROW(open(file, u"clé").call("Close"));
}

TEST_F(EncryptedDocuments, ADocumentOfTheEarlierFormatWithAPasswordIsEncryptedBySaving) {
  // Earlier versions kept the password's hash in the JSON text, in the clear.
  eword::model::Document old;
  old.insertText(0, 0, u"Ancien");
  old.settings().password = eword::model::PasswordHash::of(u"vieux");
  const std::u16string file = path("Ancien.doc");
  write(file, format::serialize(old));
  EXPECT_EQ(errorOf([&] { open(file, std::nullopt); }), kWrongPassword);
  Late doc = open(file, u"vieux");
  doc.put("Saved", Variant::boolean(false));
  doc.call("Save");
  doc.call("Close");
  EXPECT_EQ(format::compoundContentOf(read(file)), format::CompoundContent::EncryptedPackage);
  EXPECT_NO_THROW(open(file, u"vieux").call("Close"));
}

TEST_F(EncryptedDocuments, DamagedOrForeignCompoundFilesAreCorruptedWithTheirReason) {
  eword::model::Document plain;
  const std::string encrypted = format::encryptPackage(format::serialize(plain), u"x");
  format::CompoundFile damaged = format::readCompoundFile(encrypted);
  damaged.streams["EncryptedPackage"][20] ^= 1;
  format::CompoundFile workbook;
  workbook.streams["Workbook"] = "cells";
  format::CompoundFile rc4 = format::readCompoundFile(encrypted);
  rc4.streams["EncryptionInfo"] =
      std::string("\x04\x00\x02\x00\x04\x00\x00\x00", 8) + std::string(80, '\0');
  struct Case {
    const char* name;
    std::string bytes;
    const char16_t* says;
  } cases[] = {
      {"changed bytes", format::writeCompoundFile(damaged), u"encrypted content is damaged"},
      {"a workbook", format::writeCompoundFile(workbook), u"no Word document"},
      {"RC4", format::writeCompoundFile(rc4), u"cannot read (unsupported encryption: RC4)"},
  };
  for (const Case& c : cases) {
    const std::u16string file = path(std::string(c.name) + ".doc");
    write(file, c.bytes);
    std::u16string d = descriptionOf([&] { open(file, u"x"); });
    EXPECT_NE(d.find(c.says), std::u16string::npos) << c.name << ": " << text::utf8(d);
    EXPECT_EQ(read(file), c.bytes) << c.name;  // never written
  }
}

TEST_F(EncryptedDocuments, AWord97DocumentWithoutLibreOfficeIsRefusedNamingWhatToInstall) {
  const char* old = std::getenv("K72058_SOFFICE");
  std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("K72058_SOFFICE", "", 1);
  format::CompoundFile binary;
  binary.streams["WordDocument"] = std::string(1024, '\0');
  binary.streams["1Table"] = std::string(512, '\0');
  const std::u16string file = path("Ancien format.doc");
  write(file, format::writeCompoundFile(binary));
  std::u16string d = descriptionOf([&] { open(file, std::nullopt); });
  EXPECT_NE(d.find(u"libreoffice-writer-nogui"), std::u16string::npos) << text::utf8(d);
  if (kept)
    ::setenv("K72058_SOFFICE", kept->c_str(), 1);
  else
    ::unsetenv("K72058_SOFFICE");
}

}  // namespace
