#include <gtest/gtest.h>

#include "host/module.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

class ModuleLifecycle : public WordMachine {
 protected:
  Host host;
  void SetUp() override {
    WordMachine::SetUp();
    makeExercise(401);
  }
  win::WindowSystem& ws() { return win::WindowSystem::current(); }
};

TEST_F(ModuleLifecycle, WithoutWordFromTheHostWordIsStartedAndTheExerciseSetUp) {
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  auto word = wordOf(host.application);
  ASSERT_TRUE(word);
  EXPECT_EQ(host.handle, word->mainWindow());
  EXPECT_TRUE(word->visible());
  EXPECT_EQ(word->windowState(), 1);
  EXPECT_FALSE(exists(u"07205801.doc"));
  EXPECT_TRUE(exists(u"Inscriptions.doc"));
  EXPECT_EQ(host.word()["ActiveDocument"]["Name"].toString(), u"Inscriptions.doc");
  EXPECT_EQ(host.word()["Documents"]["Count"].toLong(), 1);
  // The template folder under Word's user templates.
  std::u16string modeles =
      host.word()["Options"].get("DefaultFilePath", {2}).toString() + u"\\Corvat Modèles\\";
  EXPECT_TRUE(fs::is_directory(win::nativePath(modeles)));
  // The window lock taken on Word's main window is released.
  EXPECT_EQ(ws().lockedWindow(), 0);
  EXPECT_FALSE(host.erreurGenerale());
}

TEST_F(ModuleLifecycle, ARunningWordIsAttachedAndItsDocumentsClosed) {
  auto learner = eword::sim::start();  // visible, with a blank document
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(wordOf(host.application), learner);
  EXPECT_EQ(eword::WordInstance::running().size(), 1u);
  EXPECT_EQ(host.word()["Documents"]["Count"].toLong(), 1);  // only the exercise
  EXPECT_EQ(host.handle, learner->mainWindow());
}

TEST_F(ModuleLifecycle, QuitterQuitsTheWordTheComponentStartedWhenTheHostHandsItBack) {
  ASSERT_EQ(host.init(401, work), ole::S_OK);
  auto word = wordOf(host.application);
  win::HWND main = host.handle;
  ASSERT_EQ(host.quitter(), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(word->alive());
  EXPECT_FALSE(host.application);
  EXPECT_EQ(host.handle, 0);
  EXPECT_FALSE(ws().exists(main));
}

TEST_F(ModuleLifecycle, AWordOfTheHostOtherThanTheOneHeldIsNotOwnedAndNotQuit) {
  ASSERT_EQ(host.init(401, work), ole::S_OK);
  ASSERT_EQ(host.fermer(), ole::S_OK);
  auto own = wordOf(host.application);
  auto learner = eword::sim::start();
  host.application = learner->application();
  host.handle = learner->mainWindow();
  makeExercise(401);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(wordOf(host.application), learner);
  ASSERT_EQ(host.quitter(), ole::S_OK);
  EXPECT_TRUE(learner->alive());
  EXPECT_TRUE(host.application);  // handed back untouched
  EXPECT_EQ(host.handle, learner->mainWindow());
  EXPECT_TRUE(own->alive());
}

TEST_F(ModuleLifecycle, TheSameWordHandedBackStaysOwned) {
  ASSERT_EQ(host.init(401, work), ole::S_OK);
  ASSERT_EQ(host.fermer(), ole::S_OK);
  makeExercise(401);
  ASSERT_EQ(host.init(401, work), ole::S_OK);  // the host passes what it received
  auto word = wordOf(host.application);
  ASSERT_EQ(host.quitter(), ole::S_OK);
  EXPECT_FALSE(word->alive());
}

TEST_F(ModuleLifecycle, AStaleHandleDiscardsTheHostsWordAndWordIsObtainedAnew) {
  auto learner = eword::sim::start();
  win::WindowParams params;
  params.className = "Gone";
  win::HWND stale = ws().create(params);
  ws().destroy(stale);
  host.application = learner->application();
  host.handle = stale;
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  // GetApplication attached to the running Word: the component now owns it.
  EXPECT_EQ(wordOf(host.application), learner);
  EXPECT_EQ(host.handle, learner->mainWindow());
  ASSERT_EQ(host.quitter(), ole::S_OK);
  EXPECT_FALSE(learner->alive());
}

TEST_F(ModuleLifecycle, AHiddenWordOfTheHostIsQuitWithoutSavingAndAFreshOneObtained) {
  auto hidden = eword::sim::start();
  Late(hidden->application())["ActiveDocument"]["Range"].put("Text", Variant(u"non enregistré"));
  eword::sim::hide(*hidden);
  host.application = hidden->application();
  host.handle = hidden->mainWindow();
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(hidden->alive());
  auto fresh = wordOf(host.application);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, hidden);
  EXPECT_TRUE(fresh->visible());
  EXPECT_EQ(host.handle, fresh->mainWindow());
  ASSERT_EQ(host.quitter(), ole::S_OK);
  EXPECT_FALSE(fresh->alive());  // started by the component
}

TEST_F(ModuleLifecycle, AHiddenWordThatSurvivesQuitIsNotReusedASecondWordIsStarted) {
  auto hidden = eword::sim::start();
  eword::sim::hide(*hidden);
  eword::sim::failMember(*hidden, "Quit");
  host.application = hidden->application();
  host.handle = hidden->mainWindow();
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  auto word = wordOf(host.application);
  EXPECT_NE(word, hidden);
  EXPECT_TRUE(hidden->alive());
  EXPECT_EQ(eword::WordInstance::running().size(), 2u);
}

TEST_F(ModuleLifecycle, GettersWithoutAQuestionFailWithObjectNotSet) {
  int16_t b = 0;
  EXPECT_EQ(host.record(host.module->get_BravoNuance(&b)), ole::hresultFromNumber(91));
  EXPECT_EQ(host.number(), 91);
  k90000::ComplementInfo* list = nullptr;
  EXPECT_TRUE(ole::failed(host.record(host.module->get_Complement(&list))));
  EXPECT_EQ(host.number(), 91);
  ole::BStr cause;
  EXPECT_TRUE(ole::failed(host.record(host.module->get_CauseErreur(cause.out()))));
  EXPECT_EQ(cause.get(), nullptr);
  EXPECT_EQ(host.number(), 91);
  EXPECT_FALSE(host.erreurGenerale());
}

TEST_F(ModuleLifecycle, ComplementIsNullBeforeTheFirstEvaluation) {
  ASSERT_EQ(host.init(401, work), ole::S_OK);
  k90000::ComplementInfo* list = reinterpret_cast<k90000::ComplementInfo*>(1);
  ASSERT_EQ(host.module->get_Complement(&list), ole::S_OK);
  EXPECT_EQ(list, nullptr);
  int16_t b = 1;
  ASSERT_EQ(host.module->get_BravoNuance(&b), ole::S_OK);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(host.cause(), u"");
}

TEST_F(ModuleLifecycle, AfterFermerTheGettersFailAgain) {
  ASSERT_EQ(host.init(401, work), ole::S_OK);
  ASSERT_EQ(host.fermer(), ole::S_OK);
  host.cause();
  EXPECT_EQ(host.number(), 91);
}

TEST_F(ModuleLifecycle, ANumberOutsideTheQuestionsFailsAtNettoyageWithTheLocatedSource) {
  ASSERT_TRUE(ole::failed(host.init(399, work)));
  EXPECT_EQ(host.number(), 91);
  EXPECT_EQ(host.source(), located(u"Module", u"Nettoyage", u""));
  EXPECT_EQ(ws().lockedWindow(), 0);  // released on the failure path too
  EXPECT_TRUE(exists(u"07205801.doc"));
}

TEST_F(ModuleLifecycle, AMissingWorkFileFailsAtRenommeWithFileNotFound) {
  fs::remove(dir / "07205801.doc");
  ASSERT_TRUE(ole::failed(host.init(401, work)));
  EXPECT_EQ(host.number(), 53);
  EXPECT_EQ(host.source().rfind(located(u"Module", u"Renomme", u""), 0), 0u)
      << text::utf8(host.source());
  EXPECT_EQ(host.error->description, ole::standardDescription(53));
}

TEST_F(ModuleLifecycle, AnErrorOfPrepareReachesTheHostLocatedInTheQuestion) {
  // A work folder without its final separator: the file is placed as "<folder>Inscriptions.doc"
  // and opened, but no document of that name is open in Word.
  std::u16string folder = work.substr(0, work.size() - 1);
  fs::rename(dir / "07205801.doc", fs::path(dir.string() + "07205801.doc"));
  ASSERT_TRUE(ole::failed(host.init(401, folder)));
  EXPECT_EQ(host.number(), 5941);
  EXPECT_EQ(host.source(), located(u"Question0401", u"Prepare", u"Microsoft Word"));
  EXPECT_EQ(host.error->description, u"The requested member of the collection does not exist.");
  fs::remove(fs::path(dir.string() + "Inscriptions.doc"));
}

TEST_F(ModuleLifecycle, WordThatCannotBeStartedFailsInGetApplication) {
  eword::sim::uninstall();
  ASSERT_TRUE(ole::failed(host.init(401, work)));
  EXPECT_EQ(host.number(), 429);
  EXPECT_EQ(host.source().rfind(located(u"Module", u"GetApplication", u""), 0), 0u)
      << text::utf8(host.source());
  EXPECT_FALSE(host.application);
}

}  // namespace
