#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "exercise/unite_mesure.h"
#include "host/module.h"
#include "platform/word/format/document_file.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

// Fermer and Quitter with a Word the learner works in: the learner's documents, settings and
// what is left over Word.
class ModuleClosedown : public LearnersWord {
 protected:
  void SetUp() override {
    LearnersWord::SetUp();
    Late(learner->application())["Documents"].call("Close");
  }
  Late word() { return Late(learner->application()); }
  // A document of the learner's, saved in the work folder under name.
  Late saved(const std::u16string& name, const std::u16string& content,
             const std::u16string& password = u"") {
    Late doc = word()["Documents"].call("Add");
    doc.call("Range").put("Text", Variant(content));
    if (password.empty())
      doc.call("SaveAs", {Variant(work + name)});
    else
      doc.call("SaveAs", {ole::Named{"FileName", Variant(work + name)},
                          ole::Named{"Password", Variant(password)}});
    return doc;
  }
  std::set<std::u16string> openNames() {
    std::set<std::u16string> names;
    for (auto& d : learner->documents()) names.insert(d->name);
    return names;
  }
  std::u16string textOf(const std::u16string& name, const std::u16string& password = u"") {
    Late doc = password.empty() ? word()["Documents"].call("Open", {Variant(work + name)})
                                : word()["Documents"].call(
                                      "Open", {ole::Named{"FileName", Variant(work + name)},
                                               ole::Named{"PasswordDocument", Variant(password)}});
    std::u16string t = doc.call("Range")["Text"].toString();
    doc.call("Close", {Variant(int32_t{0})});
    return t;
  }
  void init(int32_t question = 401) {
    ASSERT_EQ(host.init(question, work), ole::S_OK) << text::utf8(host.source());
  }
  void fermer() { ASSERT_EQ(host.fermer(), ole::S_OK) << text::utf8(host.source()); }
};

TEST_F(ModuleClosedown, LearnersDocumentsAreSavedClosedAndReopenedUnsavedOnesClosed) {
  Late a = saved(u"A.doc", u"premier");
  Late b = word()["Documents"].call("Add");  // never saved
  Late c = saved(u"C.doc", u"troisième");
  init();
  a.call("Range").put("Text", Variant(u"premier, modifié"));
  b.call("Range").put("Text", Variant(u"perdu"));
  fermer();
  EXPECT_EQ(openNames(), (std::set<std::u16string>{u"A.doc", u"C.doc"}));
  EXPECT_FALSE(exists(u"Inscriptions.doc"));  // reopened, then closed and deleted by Nettoyage
  word()["Documents"].call("Close", {Variant(int32_t{0})});
  EXPECT_EQ(textOf(u"A.doc"), u"premier, modifié\r");
}

TEST_F(ModuleClosedown, APasswordProtectedActiveDocumentNoLongerMakesTheOthersLost) {
  saved(u"A.doc", u"premier");
  saved(u"C.doc", u"troisième");
  init();
  Late p = saved(u"Secret.doc", u"protégé", u"motdepasse");  // the active document
  p.call("Range").put("Text", Variant(u"protégé, modifié"));
  ASSERT_TRUE(word()["ActiveDocument"]["HasPassword"].toBool());
  fermer();
  // The others are saved and reopened; the protected one is saved and closed, not reopened
  // (reopening it would stop on Word's password prompt).
  EXPECT_EQ(openNames(), (std::set<std::u16string>{u"A.doc", u"C.doc"}));
  word()["Documents"].call("Close", {Variant(int32_t{0})});
  EXPECT_EQ(textOf(u"Secret.doc", u"motdepasse"), u"protégé, modifié\r");
}

TEST_F(ModuleClosedown, AFormLetterMainDocumentIsTurnedBackIntoANormalDocument) {
  Late m = saved(u"Publipostage.doc", u"Cher client");
  init();
  m.call("Activate");
  m["MailMerge"].put("MainDocumentType", Variant(int32_t{0}));
  std::shared_ptr<eword::OpenDocument> kept = learner->activeDocument();
  fermer();
  EXPECT_EQ(kept->mailMergeMainDocumentType, -1);
  EXPECT_EQ(openNames(), std::set<std::u16string>{u"Publipostage.doc"});
}

TEST_F(ModuleClosedown, SpellingAndGrammarFlagsOfTheActiveDocumentAreGivenBack) {
  init();
  // Preparation turned them off on the exercise document, after saving them.
  EXPECT_FALSE(word()["ActiveDocument"]["ShowSpellingErrors"].toBool());
  std::shared_ptr<eword::OpenDocument> exercise = learner->activeDocument();
  fermer();
  EXPECT_TRUE(exercise->showSpellingErrors);
  EXPECT_TRUE(exercise->showGrammaticalErrors);
}

TEST_F(ModuleClosedown, TheLearnersSettingsAreSavedAndRestored) {
  fs::create_directories(dir / "docs");
  fs::create_directories(dir / "modeles");
  fs::create_directories(dir / "courant");
  Late options = word()["Options"];
  options.put("DefaultFilePath", Variant(text::utf16((dir / "docs").string())), {0});
  options.put("DefaultFilePath", Variant(text::utf16((dir / "modeles").string())), {2});
  word().call("ChangeFileOpenDirectory", {Variant(text::utf16((dir / "courant").string()))});
  word()["CommandBars"].put("DisplayTooltips", Variant::boolean(false));
  std::u16string documents = options.get("DefaultFilePath", {0}).toString();
  std::u16string modeles = options.get("DefaultFilePath", {2}).toString();
  std::u16string courant = options.get("DefaultFilePath", {14}).toString();
  k72058::gUniteMesure = -7;

  init();
  EXPECT_TRUE(word()["CommandBars"]["DisplayTooltips"].toBool());
  EXPECT_EQ(k72058::gUniteMesure, options["MeasurementUnit"].toLong());
  EXPECT_TRUE(fs::is_directory(win::nativePath(modeles + u"\\Corvat Modèles\\")));
  // The learner moves things around during the exercise.
  options.put("DefaultFilePath", Variant(text::utf16(dir.string())), {0});
  options.put("DefaultFilePath", Variant(text::utf16(dir.string())), {2});
  options.put("MeasurementUnit", Variant(int32_t{3}));
  fermer();

  EXPECT_EQ(options.get("DefaultFilePath", {0}).toString(), documents);
  EXPECT_EQ(options.get("DefaultFilePath", {2}).toString(), modeles);
  EXPECT_EQ(options.get("DefaultFilePath", {14}).toString(), courant);
  EXPECT_FALSE(word()["CommandBars"]["DisplayTooltips"].toBool());
  EXPECT_EQ(options["MeasurementUnit"].toLong(), 3);  // left as the exercise left it
}

TEST_F(ModuleClosedown, TheOfficeBalloonIsClosedWithItsChildren) {
  init();
  win::HWND balloon = eword::sim::balloon(*learner);
  fermer();
  EXPECT_FALSE(ws().exists(balloon));
  EXPECT_EQ(win::FindWindowA("MSOBALLOON", nullptr), 0);
  EXPECT_FALSE(exists(u"Inscriptions.doc"));  // the close-down went on
}

TEST_F(ModuleClosedown, ABalloonThatStaysAfterCloseOnlyDelaysTheCloseDownBriefly) {
  init();
  win::WindowParams params;
  params.className = "MSOBALLOON";
  params.title = "Compagnon Office";
  params.owner = learner->mainWindow();
  params.handler = [](win::HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t{0}; };
  win::HWND balloon = ws().create(params);
  win::WindowParams child;
  child.className = "Button";
  child.parent = balloon;
  child.handler = params.handler;
  ws().create(child);
  fermer();  // the wait for the balloon to go is bounded; the close-down goes on
  EXPECT_TRUE(ws().exists(balloon));
  EXPECT_FALSE(exists(u"Inscriptions.doc"));
}

TEST_F(ModuleClosedown, ADialogLeftOpenIsClosedBeforeTheDocumentsAreSaved) {
  Late a = saved(u"A.doc", u"premier");
  init();
  a.call("Range").put("Text", Variant(u"modifié"));
  eword::sim::dialog(*learner, "Rechercher et remplacer");
  fermer();
  EXPECT_EQ(openNames(), std::set<std::u16string>{u"A.doc"});
  word()["Documents"].call("Close", {Variant(int32_t{0})});
  EXPECT_EQ(textOf(u"A.doc"), u"modifié\r");
}

TEST_F(ModuleClosedown, FermerTwiceCompletesBothTimes) {
  init();
  fermer();
  fermer();
  EXPECT_FALSE(exists(u"Inscriptions.doc"));
}

TEST_F(ModuleClosedown, WordClosedByTheLearnerFermerStillReleasesTheQuestion) {
  init();
  eword::sim::kill(*learner);
  fermer();
  const auto& m = static_cast<k72058::Module*>(host.module.get())->state();
  EXPECT_FALSE(m.mQuestion);
  // Nettoyage stopped at its first call on Word: the exercise file stays until the next
  // question, whose Nettoyage removes it.
  EXPECT_TRUE(exists(u"Inscriptions.doc"));
  makeExercise(401);
  init();  // the host's handle names no window any more: Word is obtained anew
  EXPECT_NE(wordOf(host.application), learner);
  EXPECT_EQ(host.word()["ActiveDocument"]["Name"].toString(), u"Inscriptions.doc");
}

TEST_F(ModuleClosedown, QuitterAfterWordWasClosedReportsTheRestoreFailure) {
  init();
  eword::sim::kill(*learner);
  ASSERT_TRUE(ole::failed(host.quitter()));
  EXPECT_EQ(host.number(), ole::vb::ServerUnavailable);
  EXPECT_EQ(host.source(), located(u"Module", u"Quitter",
                                   located(u"Module", u"RestaureParamUser",
                                           located(u"Module", u"ChangeDir", u""))));
}

TEST_F(ModuleClosedown, QuitterClosesAnOpenQuestionAndLeavesTheHostsWordRunning) {
  Late a = saved(u"A.doc", u"premier");
  init();
  ASSERT_EQ(host.quitter(), ole::S_OK) << text::utf8(host.source());
  EXPECT_TRUE(learner->alive());  // the host's Word is not the component's to quit
  EXPECT_EQ(openNames(), std::set<std::u16string>{u"A.doc"});
  EXPECT_FALSE(exists(u"Inscriptions.doc"));
  const auto& m = static_cast<k72058::Module*>(host.module.get())->state();
  EXPECT_FALSE(m.mApplication);
  EXPECT_FALSE(m.mQuestion);
}

TEST_F(ModuleClosedown, ANewQuestionClosesThePreviousOne) {
  saved(u"A.doc", u"premier");
  init();
  makeExercise(402);
  init(402);
  EXPECT_EQ(openNames(), (std::set<std::u16string>{u"A.doc", u"Inscriptions.doc"}));
  EXPECT_FALSE(exists(u"07205802.doc"));
  const auto& m = static_cast<k72058::Module*>(host.module.get())->state();
  EXPECT_EQ(m.mNumQuestion, 402);
  EXPECT_EQ(ole::typeName(m.mQuestion), u"Question0402");
}

// A learner's report kept open in the component's own Word from one question to the next: saved
// once during question 401, reopened by its close-down, then changed during question 402.
class KeptReport : public WordMachine {
 protected:
  Host host;  // holds no Word: the component starts its own
  static constexpr const char16_t* kFirst = u"Rapport, première version";
  static constexpr const char16_t* kChanged = u"Rapport, version modifiée";

  void SetUp() override {
    WordMachine::SetUp();
    makeExercise(401);
    makeExercise(402);
    ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
    Late report = host.word()["Documents"].call("Add");
    report.call("Range").put("Text", Variant(std::u16string(kFirst)));
    report.call("SaveAs", {Variant(work + u"rapport.doc")});
    report = Late();
    ASSERT_EQ(host.fermer(), ole::S_OK) << text::utf8(host.source());
    host.word()["Documents"]
        .call("Item", {Variant(u"rapport.doc")})
        .call("Range")
        .put("Text", Variant(std::u16string(kChanged)));
    ASSERT_EQ(host.init(402, work), ole::S_OK) << text::utf8(host.source());
    word = wordOf(host.application);
  }
  std::shared_ptr<eword::WordInstance> word;

  std::u16string onDisk() const {
    auto doc = eword::format::loadDocument(text::utf8(work) + "rapport.doc");
    return doc->text(eword::model::kMainStory, 0, doc->mainStory().size(), false);
  }
  std::shared_ptr<eword::OpenDocument> openReport() const {
    for (auto& d : word->documents())
      if (d->name == u"rapport.doc") return d;
    return nullptr;
  }
};

// One way the question with the report open ends, with one of Word's members failing on the way.
struct Ending {
  const char* name;
  const char* failing;  // the member that fails, "" for none
  int32_t times;        // its calls that fail
  bool quitter;         // Quitter ends the question; otherwise Fermer
  bool afterFermer;     // Fermer first, the report changed again, then Quitter
  bool hostOk;          // the last call succeeds
  bool onDisk;          // the report's last text is in its file; otherwise open in Word
};
std::ostream& operator<<(std::ostream& o, const Ending& e) {
  return o << e.name;
}

class KeptReportEnding : public KeptReport, public ::testing::WithParamInterface<Ending> {};

// Nothing of the report is lost: its last text is in its file or still open in a running Word,
// and the component's Word is quit only when the report is saved.
TEST_P(KeptReportEnding, NothingOfTheReportIsLost) {
  const Ending& e = GetParam();
  // The exercise document, opened last, comes first in Documents.
  ASSERT_EQ(host.word()["Documents"].call("Item", {1})["Name"].toString(), u"Inscriptions.doc");
  std::u16string last = kChanged;
  if (e.afterFermer) {
    ASSERT_EQ(host.fermer(), ole::S_OK) << text::utf8(host.source());
    last = u"Rapport, changé après Fermer";
    host.word()["Documents"]
        .call("Item", {Variant(u"rapport.doc")})
        .call("Range")
        .put("Text", Variant(last));
  }
  if (*e.failing) eword::sim::failMember(*word, e.failing, e.times);
  ole::HRESULT h = e.quitter ? host.quitter() : host.fermer();

  if (e.hostOk) {
    EXPECT_EQ(h, ole::S_OK) << text::utf8(host.source());
  } else {
    EXPECT_EQ(host.number(), eword::number(eword::WordError::CommandFailed));
    EXPECT_EQ(
        host.source().rfind(
            located(u"Module", u"Quitter", located(u"Module", u"EnregistreDocuments", u"")), 0),
        0u)
        << text::utf8(host.source());
  }
  EXPECT_EQ(word->alive(), !(e.quitter && e.hostOk));
  if (e.onDisk) {
    EXPECT_EQ(onDisk(), last + u"\r");
  }
  if (word->alive()) {
    ASSERT_TRUE(openReport());
    EXPECT_EQ(openReport()->saved(), e.onDisk);
    EXPECT_EQ(host.word()["Documents"]
                  .call("Item", {Variant(u"rapport.doc")})
                  .call("Range")["Text"]
                  .toString(),
              last + u"\r");
  }
}

const Ending kEndings[] = {
    // The first Close is the exercise document's: the report behind it still gets its pass.
    {"FermerFirstCloseFails", "Close", 1, false, false, true, true},
    {"QuitterFirstCloseFails", "Close", 1, true, false, true, true},
    // The report's own Close fails too: it stays open with its change; Quitter saves it before
    // Word goes.
    {"FermerBothClosesFail", "Close", 2, false, false, true, false},
    {"QuitterBothClosesFail", "Close", 2, true, false, true, true},
    // The probe of Word fails once: the document steps are skipped.
    {"FermerProbeFails", "Windows", 1, false, false, true, false},
    {"QuitterProbeFails", "Windows", 1, true, false, true, true},
    // Changed after Fermer: no close-down runs in Quitter.
    {"QuitterAfterFermer", "", 0, true, true, true, true},
    {"QuitterAfterFermerSaveFails", "Save", 1, true, true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Faults, KeptReportEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
