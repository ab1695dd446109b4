#include <gtest/gtest.h>

#include "host/module.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

// TestePoint after a successful InitQuestion: the general checks and their codes.
class ModuleEvaluation : public WordMachine {
 protected:
  Host host;
  std::shared_ptr<eword::WordInstance> word;
  void SetUp() override {
    WordMachine::SetUp();
    makeExercise(401);
    ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
    word = wordOf(host.application);
  }
  win::WindowSystem& ws() { return win::WindowSystem::current(); }
  // Evaluates and gives the general code, or "" when the question judged.
  std::u16string general() {
    EXPECT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
    return host.erreurGenerale() ? host.cause() : u"";
  }
  Late doc() { return host.word()["ActiveDocument"]; }
};

TEST_F(ModuleEvaluation, AnIntactExerciseIsJudgedByTheQuestion) {
  EXPECT_EQ(general(), u"");
  k90000::ComplementInfo* list = nullptr;
  ASSERT_EQ(host.module->get_Complement(&list), ole::S_OK);
  EXPECT_NE(list, nullptr);  // the question made its list when it evaluated
  if (list) list->Release();
}

TEST_F(ModuleEvaluation, NoWordWindowGivesAM) {
  eword::sim::kill(*word);
  EXPECT_EQ(general(), u"AM");
}

TEST_F(ModuleEvaluation, AModalDialogOfWordGivesALAndStaysOpen) {
  win::HWND dialog = eword::sim::dialog(*word, "Police");
  EXPECT_EQ(general(), u"%AL");
  EXPECT_TRUE(ws().exists(dialog));
  EXPECT_EQ(general(), u"%AL");  // until the learner closes it
  ws().send(dialog, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(general(), u"");
}

TEST_F(ModuleEvaluation, ADialogOpenedFromTheFoundOneIsClosedTheFoundOneStays) {
  win::HWND outer = eword::sim::dialog(*word, "Bordure et trame");
  win::HWND inner = eword::sim::dialog(*word, "Couleurs", eword::sim::Owner::Dialog);
  EXPECT_EQ(general(), u"%AL");
  EXPECT_FALSE(ws().exists(inner));
  EXPECT_TRUE(ws().exists(outer));
}

TEST_F(ModuleEvaluation, WindowsThatAreNoDialogOfWordDoNotStopTheEvaluation) {
  eword::sim::toolbar(*word, "Dessin");
  eword::sim::window(*word, "Autre programme", win::WS_EX_DLGMODALFRAME, /*ownedByMain=*/false);
  eword::sim::window(*word, "Fenêtre outil", 0, /*ownedByMain=*/true);
  EXPECT_EQ(general(), u"");
}

TEST_F(ModuleEvaluation, AMenuPulledDownGivesAL) {
  eword::sim::menu(*word);
  EXPECT_EQ(general(), u"%AL");
}

TEST_F(ModuleEvaluation, TheBalloonGivesAL) {
  eword::sim::balloon(*word);
  EXPECT_EQ(general(), u"%AL");
}

TEST_F(ModuleEvaluation, AFailingProbeGivesAL) {
  eword::sim::failMember(*word, "Windows");
  EXPECT_EQ(general(), u"%AL");
}

TEST_F(ModuleEvaluation, AWordClosedByTheLearnerWhileAnotherRunsIsReplacedAndStillAL) {
  auto other = eword::sim::start();
  eword::sim::minimize(*other);
  eword::sim::kill(*word);
  EXPECT_EQ(general(), u"%AL");
  const auto& m = static_cast<k72058::Module*>(host.module.get())->state();
  EXPECT_EQ(wordOf(m.mApplication), other);
  EXPECT_EQ(other->windowState(), 1);  // maximized
  EXPECT_EQ(ws().foreground(), other->mainWindow());
  EXPECT_EQ(ws().lockedWindow(), 0);
  // The new Word has no exercise document.
  EXPECT_EQ(general(), u"C");
}

TEST_F(ModuleEvaluation, AnErrorOfTheValidityCheckGivesAN) {
  eword::sim::failMember(*word, "Bookmarks");
  EXPECT_EQ(general(), u"AN");
}

TEST_F(ModuleEvaluation, TheExerciseDocumentClosedGivesC) {
  doc().call("Close", {Variant(int32_t{0})});
  EXPECT_EQ(general(), u"C");
}

TEST_F(ModuleEvaluation, AnotherDocumentActiveGivesA) {
  host.word()["Documents"].call("Add");
  EXPECT_EQ(general(), u"A");
  host.word()["Documents"].call("Item", {Variant(u"inscriptions.DOC")}).call("Activate");
  EXPECT_EQ(general(), u"");
}

TEST_F(ModuleEvaluation, BookmarkE01DeletedGivesD) {
  doc()["Bookmarks"].call("Item", {Variant(u"e01")}).call("Delete");
  EXPECT_EQ(general(), u"D");
}

TEST_F(ModuleEvaluation, CauseErreurGivesTheGeneralCodeOnlyWhileTheGeneralErrorStands) {
  win::HWND dialog = eword::sim::dialog(*word, "Police");
  EXPECT_EQ(general(), u"%AL");
  ws().send(dialog, win::WM_CLOSE, 0, 0);
  ASSERT_EQ(host.testePoint(), ole::S_OK);
  EXPECT_FALSE(host.erreurGenerale());
  Late q(static_cast<k72058::Module*>(host.module.get())->state().mQuestion);
  EXPECT_EQ(host.cause(), q["CauseErreur"].toString());
}

TEST_F(ModuleEvaluation, TheViewFlagsAreGivenBackAfterTheQuestionsChecks) {
  host.word()["ActiveWindow"]["View"].put("ShowAll", Variant::boolean(true));
  host.word()["ActiveWindow"]["View"].put("ShowFieldCodes", Variant::boolean(true));
  EXPECT_EQ(general(), u"");
  EXPECT_TRUE(host.word()["ActiveWindow"]["View"]["ShowAll"].toBool());
  EXPECT_TRUE(host.word()["ActiveWindow"]["View"]["ShowFieldCodes"].toBool());
}

TEST_F(ModuleEvaluation, WordIsBroughtToTheFrontMaximized) {
  eword::sim::minimize(*word);
  auto other = eword::sim::start();
  ASSERT_EQ(ws().foreground(), other->mainWindow());
  general();
  EXPECT_EQ(word->windowState(), 1);
  EXPECT_FALSE(ws().info(word->mainWindow())->iconic);
  // Any window of Word's class: the first one found (the other Word's, on top) is the one
  // brought to the front.
  const auto& m = static_cast<k72058::Module*>(host.module.get())->state();
  EXPECT_EQ(ws().foreground(), m.mHandleLogiciel);
}

}  // namespace
