#include <gtest/gtest.h>

#include "platform/windows/files.h"
#include "platform/word/app/word_fixture.h"
#include "platform/word/format/document_file.h"
#include "platform/word/model/document.h"

using namespace ole;
using eword::testing::WordTest;

namespace {

class Documents : public WordTest {
 protected:
  Late app;
  void SetUp() override {
    WordTest::SetUp();
    app = startWord();
  }
  // Types text at the start of the active document's main text, as a learner would.
  void type(std::u16string_view s) {
    auto doc = eword::WordInstance::running().front()->activeDocument();
    doc->model().insertText(0, 0, s);
    doc->touch();
  }
  std::u16string bodyText() {
    auto doc = eword::WordInstance::running().front()->activeDocument();
    const auto& m = doc->model();
    return m.text(0, 0, m.mainStory().size(), false);
  }
};

TEST_F(Documents, AddSaveAsCloseAndReopen) {
  Late docs = app["Documents"];
  Late doc = docs.call("Add");
  EXPECT_EQ(doc["Name"].toString(), u"Document1");
  EXPECT_EQ(doc["FullName"].toString(), u"Document1");
  EXPECT_EQ(doc["Path"].toString(), u"");
  EXPECT_TRUE(doc["Saved"].toBool());
  type(u"Bonjour");
  EXPECT_FALSE(doc["Saved"].toBool());

  std::u16string file = path("Inscriptions é.doc");
  doc.call("SaveAs", {file});
  EXPECT_EQ(doc["Name"].toString(), u"Inscriptions é.doc");
  EXPECT_EQ(doc["FullName"].toString(), file);
  EXPECT_EQ(doc["Path"].toString(), path(""));
  EXPECT_TRUE(doc["Saved"].toBool());
  EXPECT_TRUE(win::fileExists(file));
  // Word holds an open document's file.
  EXPECT_EQ(errorOf([&] { win::deleteFile(file); }), vb::PermissionDenied);

  doc.call("Close");
  EXPECT_EQ(docs["Count"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { doc["Name"]; }), 5825);  // the object outlives its document
  EXPECT_FALSE(win::fileInUse(file));

  Late again = docs.call("Open", {Named{"FileName", file}});
  EXPECT_EQ(again["Name"].toString(), u"Inscriptions é.doc");
  EXPECT_EQ(bodyText(), u"Bonjour\r");
  // Opening an open document brings it forward.
  docs.call("Add");
  docs.call("Open", {file});
  EXPECT_EQ(docs["Count"].toLong(), 2);
  EXPECT_EQ(app["ActiveDocument"]["Name"].toString(), u"Inscriptions é.doc");
}

TEST_F(Documents, SaveAsAddsTheExtensionAndNamesWithoutFolderGoToTheCurrentFolder) {
  app.call("ChangeFileOpenDirectory", {path("")});
  Late doc = app["Documents"].call("Add");
  doc.call("SaveAs", {u"Lettre"});
  EXPECT_EQ(doc["FullName"].toString(), path("Lettre.doc"));
  doc.call("Close", {0});
  EXPECT_EQ(app["Documents"].call("Open", {u"Lettre.doc"})["Path"].toString(), path(""));
}

TEST_F(Documents, ItemByIndexOrNameAndItsErrors) {
  Late docs = app["Documents"];
  docs.call("Add");
  docs.call("Add");
  // The newest document comes first.
  EXPECT_EQ(docs.call("Item", {1})["Name"].toString(), u"Document2");
  EXPECT_EQ(docs(std::vector<Arg>{2})["Name"].toString(), u"Document1");
  EXPECT_EQ(app.call("Documents", {int16_t(2)})["Name"].toString(), u"Document1");
  EXPECT_EQ(docs.call("Item", {u"DOCUMENT1"})["Name"].toString(), u"Document1");
  for (Variant bad : {Variant(0), Variant(3), Variant(-1), Variant(u"Document9")})
    EXPECT_EQ(errorOf([&] { docs.call("Item", {bad}); }), 5941);
  EXPECT_EQ(errorOf([&] { docs.call("Item"); }), vb::ArgumentNotOptional);
  EXPECT_EQ(app["Windows"]["Count"].toLong(), 2);
}

TEST_F(Documents, OpenRaisesWordsErrorsAndOverwritesNothing) {
  Late docs = app["Documents"];
  EXPECT_EQ(errorOf([&] { docs.call("Open", {path("absent.doc")}); }), 5174);
  EXPECT_EQ(errorOf([&] { docs.call("Open", {path("")}); }), 5174);  // a folder
  std::u16string junk = path("junk.doc");
  std::ofstream(text::utf8(junk)) << "not a document";
  EXPECT_EQ(errorOf([&] { docs.call("Open", {junk}); }), 5792);
  std::ifstream in(text::utf8(junk));
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "not a document");
  EXPECT_EQ(docs["Count"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { docs.call("Open"); }), vb::ArgumentNotOptional);
}

TEST_F(Documents, CloseFollowsSaveChanges) {
  Late docs = app["Documents"];
  std::u16string file = path("a.doc");
  Late doc = docs.call("Add");
  doc.call("SaveAs", {file});
  type(u"changed");
  // Asked (omitted or -2) with the default answer, Cancel: 4198 and the document stays.
  EXPECT_EQ(errorOf([&] { doc.call("Close"); }), 4198);
  EXPECT_EQ(errorOf([&] { doc.call("Close", {-2}); }), 4198);
  EXPECT_EQ(docs["Count"].toLong(), 1);
  EXPECT_EQ(errorOf([&] { doc.call("Close", {5}); }), 5843);
  doc.call("Close", {Named{"SaveChanges", -1}});
  docs.call("Open", {file});
  EXPECT_EQ(bodyText(), u"changed\r");
}

TEST_F(Documents, AnUnsavedNewDocumentClosedWithSaveChangesAsksWhereToSave) {
  Late doc = app["Documents"].call("Add");
  EXPECT_EQ(errorOf([&] { doc.call("Close", {-1}); }), 4198);
  EXPECT_EQ(errorOf([&] { doc.call("Save"); }), 4198);
  eword::WordInstance::running().front()->promptAnswer = eword::PromptAnswer::Save;
  doc.call("Save");
  EXPECT_EQ(doc["Name"].toString(), u"Document1.doc");
  EXPECT_EQ(doc["Path"].toString(), app["Options"].call("DefaultFilePath", {0}).toString());
}

TEST_F(Documents, DocumentsCloseClosesEveryDocument) {
  Late docs = app["Documents"];
  docs.call("Add");
  docs.call("Add");
  docs.call("Close");
  EXPECT_EQ(docs["Count"].toLong(), 0);
  docs.call("Add");
  type(u"x");
  docs.call("Add");
  EXPECT_EQ(errorOf([&] { docs.call("Close"); }), 4198);  // the changed one asks
  docs.call("Close", {0});
  EXPECT_EQ(docs["Count"].toLong(), 0);
}

// Quit closes the documents one by one, front first; each close must take out the document it
// closes and no other (the reported case: SaveAs to a new name, Documents.Add, Quit(0) raised
// 5825 because the document behind the closed one was marked deleted in its place).
TEST_F(Documents, QuitClosesEachDocumentOnceWhateverTheirOrder) {
  struct Case {
    const char* what;
    int32_t saveChanges;
    int documents;
  };
  for (const Case& c : {Case{"two, do not save", 0, 2}, Case{"three, do not save", 0, 3},
                        Case{"two, save", -1, 2}, Case{"three, save", -1, 3}}) {
    SCOPED_TRACE(c.what);
    Late word = startWord();
    std::vector<Late> opened;
    for (int i = 0; i < c.documents; ++i) {
      Late doc = word["Documents"].call("Add");
      // Every document has a file, so that saving asks nothing.
      doc.call("SaveAs", {path(std::string(c.what) + "-" + std::to_string(i) + ".doc")});
      opened.push_back(doc);
    }
    word["Documents"].call("Add").call("SaveAs", {path(std::string(c.what) + "-last.doc")});
    EXPECT_EQ(errorOf([&] { word.call("Quit", {c.saveChanges}); }), 0);
    EXPECT_EQ(errorOf([&] { word["Name"]; }), vb::ServerUnavailable);  // Word has quit
  }
}

TEST_F(Documents, AQuitCancelledOnTheSecondDocumentLeavesItOpen) {
  Late docs = app["Documents"];
  Late changed = docs.call("Add");
  type(u"changed");
  Late clean = docs.call("Add");
  clean.call("SaveAs", {path("clean.doc")});
  // The clean one (in front) closes without a question; the changed one asks, and the learner
  // cancels: Word stays, with the changed document open and whole.
  EXPECT_EQ(errorOf([&] { app.call("Quit"); }), 4198);
  EXPECT_EQ(docs["Count"].toLong(), 1);
  EXPECT_EQ(changed["Name"].toString(), u"Document1");
  EXPECT_EQ(errorOf([&] { clean["Name"]; }), 5825);
  EXPECT_EQ(bodyText(), u"changed\r");
  app.call("Quit", {0});
}

TEST_F(Documents, AnInterruptedSaveLeavesTheOldFileWhole) {
  std::u16string file = path("keep.doc");
  Late doc = app["Documents"].call("Add");
  type(u"first");
  doc.call("SaveAs", {file});
  std::string before =
      eword::format::serialize(*eword::format::loadDocument(win::nativePath(file)));
  type(u"second ");
  eword::format::setSaveHook([](eword::format::SaveStage, const std::string&) {
    throw Error(4198, u"Microsoft Word");  // the machine stops between writing and renaming
  });
  EXPECT_EQ(errorOf([&] { doc.call("Save"); }), 4198);
  eword::format::setSaveHook(nullptr);
  EXPECT_FALSE(doc["Saved"].toBool());
  EXPECT_EQ(eword::format::serialize(*eword::format::loadDocument(win::nativePath(file))), before);
  doc.call("Save");
  EXPECT_TRUE(doc["Saved"].toBool());
  doc.call("Close");
  app["Documents"].call("Open", {file});
  EXPECT_EQ(bodyText(), u"second first\r");
}

TEST_F(Documents, DocumentSettings) {
  Late doc = app["Documents"].call("Add");
  EXPECT_FALSE(doc["HasPassword"].toBool());
  doc.put("Password", Variant(u"secret"));
  EXPECT_TRUE(doc["HasPassword"].toBool());
  EXPECT_EQ(errorOf([&] { doc["Password"]; }), vb::NoSuchMember);  // it cannot be read

  Late merge = doc["MailMerge"];
  EXPECT_EQ(merge["MainDocumentType"].toLong(), -1);
  merge.put("MainDocumentType", Variant(0));
  EXPECT_EQ(doc["MailMerge"]["MainDocumentType"].toLong(), 0);
  EXPECT_EQ(errorOf([&] { merge.put("MainDocumentType", Variant(9)); }), 5843);

  EXPECT_EQ(doc["AttachedTemplate"].toString(), u"Normal.dot");
  doc.put("AttachedTemplate", Variant(path("Corvat.dot")));
  EXPECT_EQ(doc["AttachedTemplate"].toString(), u"Corvat.dot");
  doc.put("AttachedTemplate", Variant(u""));
  EXPECT_EQ(doc["AttachedTemplate"].toString(), u"Normal.dot");

  for (const char* member : {"ShowSpellingErrors", "ShowGrammaticalErrors"}) {
    EXPECT_TRUE(doc[member].toBool());
    doc.put(member, Variant::boolean(false));
    EXPECT_FALSE(doc[member].toBool());
  }
  EXPECT_EQ(doc["ActiveWindow"]["Caption"].toString(), u"Document1");
}

}  // namespace
