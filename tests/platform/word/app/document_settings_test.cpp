// The settings a document keeps in its file: password to open, mail-merge type, attached
// template, proofing marks. They survive Save, SaveAs and a reopen, as in Word; the password
// is kept as a salted hash and asked for on Open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/windows/files.h"
#include "platform/word/app/word_fixture.h"

using namespace ole;
using eword::testing::WordTest;

namespace {

constexpr int32_t kWrongPassword = 5408;

class DocumentSettings : public WordTest {
 protected:
  Late app;
  void SetUp() override {
    WordTest::SetUp();
    app = startWord();
  }
  Late docs() { return app["Documents"]; }
  std::string fileText(const std::u16string& file) {
    std::ifstream in(win::nativePath(file), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(DocumentSettings, SurviveSaveAndSaveAsAndAReopen) {
  struct Case {
    const char* what;
    std::function<void(Late&)> change;
    std::function<void(Late&)> check;
  };
  const Case cases[] = {
      {"mail merge", [](Late& d) { d["MailMerge"].put("MainDocumentType", Variant(0)); },
       [](Late& d) { EXPECT_EQ(d["MailMerge"]["MainDocumentType"].toLong(), 0); }},
      {"template", [&](Late& d) { d.put("AttachedTemplate", Variant(path("Corvat.dot"))); },
       [](Late& d) { EXPECT_EQ(d["AttachedTemplate"].toString(), u"Corvat.dot"); }},
      {"spelling", [](Late& d) { d.put("ShowSpellingErrors", Variant::boolean(false)); },
       [](Late& d) { EXPECT_FALSE(d["ShowSpellingErrors"].toBool()); }},
      {"grammar", [](Late& d) { d.put("ShowGrammaticalErrors", Variant::boolean(false)); },
       [](Late& d) { EXPECT_FALSE(d["ShowGrammaticalErrors"].toBool()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool saveAs : {false, true}) {
      std::u16string file = path(std::string(c.what) + (saveAs ? "-as.doc" : ".doc"));
      Late doc = docs().call("Add");
      if (!saveAs) doc.call("SaveAs", {file});  // a file first, then the change and Save
      c.change(doc);
      doc.put("Saved", Variant::boolean(false));  // the proofing flags alone do not dirty it
      if (saveAs)
        doc.call("SaveAs", {file});
      else
        doc.call("Save");
      doc.call("Close", {0});
      Late back = docs().call("Open", {file});
      c.check(back);
      back.call("Close", {0});
    }
  }
}

TEST_F(DocumentSettings, APasswordGivenToSaveAsProtectsTheFileAndOnlyItOpensIt) {
  std::u16string file = path("Secret.doc");
  Late doc = docs().call("Add");
  doc.call("SaveAs", {Named{"FileName", file}, Named{"Password", u"Motdepassé"}});
  EXPECT_TRUE(doc["HasPassword"].toBool());
  doc.call("Close");
  // The file holds no trace of the password.
  std::string kept = fileText(file);
  EXPECT_EQ(kept.find("Motdepass"), std::string::npos);

  // No PasswordDocument: Word would ask, and nobody answers here (a cancelled prompt); a wrong
  // one, or the right one in another case, is refused. Nothing is opened, the file is untouched.
  for (const Variant& wrong : {Variant::missing(), Variant(u""), Variant(u"motdepassé")}) {
    try {
      docs().call("Open", {Named{"FileName", file}, Named{"PasswordDocument", wrong}});
      ADD_FAILURE() << "opened without its password";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), kWrongPassword);
      EXPECT_EQ(e.source(), u"Microsoft Word");
      EXPECT_EQ(e.description(), u"The password is incorrect. Word cannot open the document.");
    }
    EXPECT_EQ(docs()["Count"].toLong(), 0);
    EXPECT_FALSE(win::fileInUse(file));
  }
  EXPECT_EQ(fileText(file), kept);

  Late back =
      docs().call("Open", {Named{"FileName", file}, Named{"PasswordDocument", u"Motdepassé"}});
  EXPECT_TRUE(back["HasPassword"].toBool());
  // An empty password takes the protection away; the document then opens without one.
  back.put("Password", Variant(u""));
  EXPECT_FALSE(back["HasPassword"].toBool());
  EXPECT_FALSE(back["Saved"].toBool());
  back.call("Save");
  back.call("Close");
  Late open = docs().call("Open", {file});
  EXPECT_FALSE(open["HasPassword"].toBool());
}

// A protected document saved by an earlier build (tests/data/protected-pbkdf2.doc, the text of
// exercise 401 under the password "Motdepassé", hashed with 1 000 iterations of
// PBKDF2-HMAC-SHA256 over a fixed salt) keeps opening with its password, and only with it.
TEST_F(DocumentSettings, AProtectedDocumentOfAnEarlierBuildOpensWithItsPassword) {
  std::u16string file = path("Ancien.doc");
  std::filesystem::copy_file(std::string(K72058_SOURCE_DIR) + "/tests/data/protected-pbkdf2.doc",
                             win::nativePath(file));
  EXPECT_EQ(
      errorOf([&] {
        docs().call("Open", {Named{"FileName", file}, Named{"PasswordDocument", u"Motdepasse"}});
      }),
      kWrongPassword);
  Late doc =
      docs().call("Open", {Named{"FileName", file}, Named{"PasswordDocument", u"Motdepassé"}});
  EXPECT_TRUE(doc["HasPassword"].toBool());
  EXPECT_NE(doc["Content"]["Text"].toString().find(u"Inscriptions"), std::u16string::npos);
  doc.call("Close", {0});
}

TEST_F(DocumentSettings, APasswordPutOnTheDocumentIsSavedByTheNextSave) {
  std::u16string file = path("Later.doc");
  Late doc = docs().call("Add");
  doc.call("SaveAs", {file});
  doc.put("Password", Variant(u"secret"));
  doc.call("Save");
  doc.call("Close");
  EXPECT_EQ(errorOf([&] { docs().call("Open", {file}); }), kWrongPassword);
  // A document without a password ignores one given to Open.
  Late plain = docs().call("Add");
  plain.call("SaveAs", {path("Plain.doc")});
  plain.call("Close");
  Late p = docs().call(
      "Open", {Named{"FileName", path("Plain.doc")}, Named{"PasswordDocument", u"anything"}});
  EXPECT_FALSE(p["HasPassword"].toBool());
}

TEST_F(DocumentSettings, ASaveAsThatFailsKeepsTheDocumentsPasswordAsItWas) {
  Late doc = docs().call("Add");
  std::u16string nowhere = path("no-such-folder") + u"/x.doc";
  EXPECT_EQ(errorOf([&] {
              doc.call("SaveAs", {Named{"FileName", nowhere}, Named{"Password", u"secret"}});
            }),
            5273);
  EXPECT_FALSE(doc["HasPassword"].toBool());
}

TEST_F(DocumentSettings, AProtectedTemplateGivesNoDocumentAndItsDocumentsNoPassword) {
  std::u16string tpl = path("Modele.dot");
  Late t = docs().call("Add");
  t["MailMerge"].put("MainDocumentType", Variant(0));
  t.call("SaveAs", {Named{"FileName", tpl}, Named{"Password", u"secret"}});
  t.call("Close");
  EXPECT_EQ(errorOf([&] { docs().call("Add", {tpl}); }), kWrongPassword);
  EXPECT_EQ(docs()["Count"].toLong(), 0);
  // Unprotected, the template gives its settings to the new document, not a password.
  Late again = docs().call("Open", {Named{"FileName", tpl}, Named{"PasswordDocument", u"secret"}});
  again.put("Password", Variant(u""));
  again.call("Save");
  again.call("Close");
  Late made = docs().call("Add", {tpl});
  EXPECT_FALSE(made["HasPassword"].toBool());
  EXPECT_EQ(made["AttachedTemplate"].toString(), u"Modele.dot");
  EXPECT_EQ(made["MailMerge"]["MainDocumentType"].toLong(), 0);
}

}  // namespace
