#include <gtest/gtest.h>

#include "platform/automation/activation.h"
#include "word/get_application.h"
#include "word/module_state.h"
#include "word/recording_dispatch.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;
using ole::VarType;

namespace {

// GetApplication and ActiveWord on their own. The learner's Word is registered as the running
// Word through a recording stand-in, so that the calls made on an attached Word are seen.
class WordAcquisition : public WordMachine {
 protected:
  k72058::ModuleState m;
  std::shared_ptr<eword::WordInstance> learner;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();

  void SetUp() override {
    WordMachine::SetUp();
    learner = eword::sim::start();  // visible, with a blank document
    ole::Guid clsid;
    ASSERT_EQ(ole::clsidFromProgId("Word.application.11", &clsid), ole::S_OK);
    ole::revokeActiveObject(clsid, learner->application().get());
    ole::registerActiveObject(clsid, RecordingDispatch::wrap(learner->application(), log));
  }
  void TearDown() override {
    k72058::ReleaseWindowLock(m);
    WordMachine::TearDown();
  }
  win::WindowSystem& ws() { return win::WindowSystem::current(); }
};

TEST_F(WordAcquisition, TheRunningWordIsAttachedAndStepsFourToNineRunOnItInOrder) {
  Late(learner->application()).put("ShowStartupDialog", Variant::boolean(true));
  k72058::GetApplication(m);
  EXPECT_TRUE(ole::sameObject(m.mApplication, learner->application()));
  EXPECT_EQ(eword::WordInstance::running().size(), 1u);
  EXPECT_EQ(log->membersFrom(0, 100),
            (std::vector<std::string>{
                "Application", "Visible",                 // 4
                "Application", "Documents", "Count",      // 5: a document is open,
                "Application", "ActiveDocument", "Name",  //    its name gives the title
                "Application", "Documents", "Add",        // 6
                "Application", "ShowStartupDialog",       // 7
                "Application", "Documents", "Close",      // 8
            }));
  EXPECT_EQ(log->calls[1].args.back().type(), VarType::Bool);
  EXPECT_EQ(log->calls[1].args.back().toLong(), -1);
  for (size_t i : {log->find("Add"), log->find("Close")}) EXPECT_TRUE(log->calls[i].args.empty());
  EXPECT_EQ(m.mSauveDemarrage, -1);
  EXPECT_EQ(m.mHandleLogiciel, learner->mainWindow());
  EXPECT_EQ(ws().lockedWindow(), learner->mainWindow());  // 9: the last act
  EXPECT_TRUE(learner->documents().empty());
}

TEST_F(WordAcquisition, AFailureOnTheAttachedWordStartsANewOneAndRunsTheStepsAgainForIt) {
  eword::sim::failMember(*learner, "ShowStartupDialog");
  k72058::GetApplication(m);
  auto word = wordOf(m.mApplication);
  ASSERT_TRUE(word);
  EXPECT_NE(word, learner);
  EXPECT_TRUE(learner->alive());
  EXPECT_TRUE(word->visible());
  EXPECT_TRUE(word->documents().empty());
  EXPECT_EQ(m.mHandleLogiciel, word->mainWindow());
  EXPECT_EQ(ws().lockedWindow(), word->mainWindow());
  // The attached Word got as far as the failing read; nothing after it.
  EXPECT_EQ(log->calls.back().member, "ShowStartupDialog");
}

TEST_F(WordAcquisition, AKnownHandleWhoseWindowIsHiddenIsNeverReused) {
  eword::sim::hide(*learner);
  m.mHandleLogiciel = learner->mainWindow();
  k72058::GetApplication(m);
  EXPECT_NE(wordOf(m.mApplication), learner);
  EXPECT_TRUE(log->calls.empty());  // the running Word was not even asked
}

TEST_F(WordAcquisition, ActiveWordWithoutAWordWindowAnswersFalseAndLeavesWordAlone) {
  m.mApplication = RecordingDispatch::wrap(learner->application(), log);
  m.mHandleLogiciel = learner->mainWindow();
  eword::sim::kill(*learner);
  EXPECT_FALSE(k72058::ActiveWord(m));
  EXPECT_TRUE(log->calls.empty());
}

TEST_F(WordAcquisition, ActiveWordMaximizesAMinimizedWordAndBringsItToTheFront) {
  m.mApplication = RecordingDispatch::wrap(learner->application(), log);
  m.mHandleLogiciel = learner->mainWindow();
  eword::sim::minimize(*learner);
  ws().setForeground(0);
  EXPECT_TRUE(k72058::ActiveWord(m));
  ASSERT_EQ(log->calls.size(), 1u);
  EXPECT_EQ(log->calls[0].member, "WindowState");
  EXPECT_EQ(log->calls[0].args.back().type(), VarType::I4);
  EXPECT_EQ(log->calls[0].args.back().toLong(), 1);
  EXPECT_EQ(learner->windowState(), 1);
  EXPECT_EQ(win::IsIconic(learner->mainWindow()), 0);
  EXPECT_EQ(win::GetForegroundWindow(), learner->mainWindow());
}

TEST_F(WordAcquisition, ActiveWordWithAStoredHandleOf0StillAnswersTrueOnceAWordWindowExists) {
  m.mApplication = learner->application();
  m.mHandleLogiciel = 0;
  EXPECT_TRUE(k72058::ActiveWord(m));
}

}  // namespace
