#include <gtest/gtest.h>

#include "exercise/fichiers_de_travail.h"
#include "word/module_state.h"
#include "word/recording_dispatch.h"
#include "word/word_fixture.h"
#include "word/workspace.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

// The least a question offers Renomme and Nettoyage: its work files.
class TemplateQuestion : public ole::Dispatchable<TemplateQuestion> {
 public:
  ole::ComPtr<k72058::FichiersDeTravail> fichiers = ole::make<k72058::FichiersDeTravail>();
  std::u16string className() const override { return u"TemplateQuestion"; }
  static const ole::MemberTable<TemplateQuestion>& members() {
    static const ole::MemberTable<TemplateQuestion> t{
        {"FichiersDeTravail", 1, ole::MemberKind::Get,
         [](TemplateQuestion& q, ole::Args&) { return Variant(q.fichiers->ref()); }},
    };
    return t;
  }
};

// Renomme and Nettoyage with a question whose work files include a template and an entry
// without a source.
class Workspace : public WordMachine {
 protected:
  k72058::ModuleState m;
  ole::ComPtr<TemplateQuestion> question = ole::make<TemplateQuestion>();
  Late word;
  std::u16string modeles;

  void SetUp() override {
    WordMachine::SetUp();
    word = Late(ole::createObject("Word.application.11"));
    modeles = work + u"Modèles/";
    fs::create_directories(win::nativePath(modeles));
    m.mApplication = word.object();
    m.mQuestion = question->ref();
    m.mPathDossier = work;
    m.mPathModele = modeles;
    question->fichiers->addFichier(u"src.doc", u"Exercice.doc", false);
    question->fichiers->addFichier(u"src.dot", u"Modele.dot", true);
    question->fichiers->addFichier(u"", u"Absent.doc", false);
    makeFile(u"src.doc", [](const Late&) {});
    makeFile(u"src.dot", [](const Late&) {});
  }
  void TearDown() override {
    errorOf([&] { word.call("Quit", {Variant(int32_t{0})}); });
    WordMachine::TearDown();
  }
};

TEST_F(Workspace, RenommeMovesEachFileToItsFolderAndSkipsAnEmptySource) {
  k72058::Renomme(m);
  EXPECT_FALSE(exists(u"src.doc"));
  EXPECT_FALSE(exists(u"src.dot"));
  EXPECT_TRUE(exists(u"Exercice.doc"));
  EXPECT_TRUE(win::fileExists(modeles + u"Modele.dot"));
  EXPECT_FALSE(exists(u"Modele.dot"));
}

TEST_F(Workspace, RenommeReportsAMissingSourceAfterMovingTheEntriesBeforeIt) {
  fs::remove(dir / "src.dot");
  try {
    k72058::Renomme(m);
    FAIL();
  } catch (const ole::Error& e) {
    EXPECT_EQ(e.number(), ole::vb::FileNotFound);
    EXPECT_EQ(e.source().rfind(located(u"Module", u"Renomme", u""), 0), 0u);
  }
  EXPECT_TRUE(exists(u"Exercice.doc"));
}

TEST_F(Workspace, RenommeFailsWhenTheDestinationExists) {
  makeFile(u"Exercice.doc", [](const Late&) {});
  EXPECT_EQ(errorOf([&] { k72058::Renomme(m); }), ole::vb::FileAlreadyExists);
}

TEST_F(Workspace, NettoyageClosesOneDocumentPerNameUnhooksTheTemplateAndDeletesTheFiles) {
  k72058::Renomme(m);
  // Two documents open under the exercise's name, apart from letter case.
  fs::copy_file(dir / "Exercice.doc", dir / "EXERCICE.DOC");
  word["Documents"].call("Open", {Variant(work + u"EXERCICE.DOC")});
  Late open = word["Documents"].call("Open", {Variant(work + u"Exercice.doc")});
  open.call("Range").put("Text", Variant(u"changé"));
  // A document attached to the template, and the template installed as an add-in.
  Late attached = word["Documents"].call("Add");
  attached.put("AttachedTemplate", Variant(modeles + u"Modele.dot"));
  word["AddIns"].call("Add", {Variant(modeles + u"Modele.dot"), Variant::boolean(true)});
  ASSERT_EQ(word["Documents"]["Count"].toLong(), 3);

  k72058::Nettoyage(m);
  // Only the one with the higher index in Documents (opened first) is closed, without saving;
  // the file of the one left open is in use, and its deletion failing is ignored.
  EXPECT_EQ(word["Documents"]["Count"].toLong(), 2);
  EXPECT_EQ(word["Documents"].call("Item", {2})["Name"].toString(), u"Exercice.doc");
  EXPECT_TRUE(exists(u"Exercice.doc"));
  EXPECT_EQ(word["AddIns"]["Count"].toLong(), 0);
  EXPECT_NE(attached["AttachedTemplate"].toString(), u"Modele.dot");
  EXPECT_FALSE(win::fileExists(modeles + u"Modele.dot"));
}

TEST_F(Workspace, NettoyageDeletesAReadOnlyDestination) {
  k72058::Renomme(m);
  win::setReadOnly(work + u"Exercice.doc", true);
  k72058::Nettoyage(m);
  EXPECT_FALSE(exists(u"Exercice.doc"));
}

TEST_F(Workspace, NettoyageIgnoresMissingFiles) {
  EXPECT_NO_THROW(k72058::Nettoyage(m));
}

TEST_F(Workspace, NettoyageWithoutAQuestionReportsObjectNotSet) {
  m.mQuestion = nullptr;
  try {
    k72058::Nettoyage(m);
    FAIL();
  } catch (const ole::Error& e) {
    EXPECT_EQ(e.number(), ole::vb::ObjectNotSet);
    EXPECT_EQ(e.source(), located(u"Module", u"Nettoyage", u""));
  }
}

TEST_F(Workspace, NettoyageWalksFromTheApplicationForEveryCallAndClosesWithoutSaving) {
  k72058::Renomme(m);
  word["Documents"].call("Open", {Variant(work + u"Exercice.doc")});
  word["AddIns"].call("Add", {Variant(modeles + u"Modele.dot"), Variant::boolean(true)});
  auto log = std::make_shared<CallLog>();
  m.mApplication = RecordingDispatch::wrap(word.object(), log);
  k72058::Nettoyage(m);
  EXPECT_EQ(word["AddIns"]["Count"].toLong(), 0);

  // The document bearing the name is closed with SaveChanges False, the other two arguments
  // left out, on Documents(j) fetched again.
  size_t close = log->find("Close");
  ASSERT_LT(close, log->calls.size());
  ASSERT_GE(close, 2u);
  EXPECT_EQ(log->membersFrom(close - 2, 3),
            (std::vector<std::string>{"Documents", "Item", "Close"}));
  ASSERT_EQ(log->calls[close].args.size(), 1u);
  EXPECT_EQ(log->calls[close].args[0].type(), ole::VarType::Bool);
  EXPECT_EQ(log->calls[close].args[0].toLong(), 0);
  // The add-in is asked its name and deleted as AddIns(k) each time.
  size_t del = log->find("Delete");
  ASSERT_LT(del, log->calls.size());
  ASSERT_GE(del, 5u);
  EXPECT_EQ(log->membersFrom(del - 5, 6),
            (std::vector<std::string>{"AddIns", "Item", "Name", "AddIns", "Item", "Delete"}));
}

}  // namespace
