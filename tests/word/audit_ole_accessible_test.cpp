#include <gtest/gtest.h>

#include "word/dialogs.h"
#include "word/get_application.h"
#include "word/module_state.h"
#include "word/recording_dispatch.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

// OleAccessible on its own, with each of its two flags.
class OleAccessibleProbe : public WordMachine {
 protected:
  k72058::ModuleState m;
  std::shared_ptr<eword::WordInstance> word;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();

  void SetUp() override {
    WordMachine::SetUp();
    word = eword::sim::start();
    m.mApplication = RecordingDispatch::wrap(word->application(), log);
    m.mHandleLogiciel = word->mainWindow();
  }
  void TearDown() override {
    k72058::ReleaseWindowLock(m);
    WordMachine::TearDown();
  }
  win::WindowSystem& ws() { return win::WindowSystem::current(); }
  size_t probes() const {
    size_t n = 0;
    for (const RecordedCall& c : log->calls) n += c.member == "Windows";
    return n;
  }
  // The error OleAccessible raises; fails the test when it returns.
  ole::Error failure(bool signal) {
    try {
      k72058::OleAccessible(m, signal);
    } catch (const ole::Error& e) {
      return e;
    }
    ADD_FAILURE() << "OleAccessible returned";
    return ole::Error(0);
  }
};

TEST_F(OleAccessibleProbe, AWordThatAnswersIsProbedOnceThroughItsApplication) {
  for (bool signal : {false, true}) {
    log->calls.clear();
    EXPECT_NO_THROW(k72058::OleAccessible(m, signal));
    EXPECT_EQ(log->membersFrom(0, 10),
              (std::vector<std::string>{"Application", "Windows", "Count"}));
  }
}

TEST_F(OleAccessibleProbe, WithTheSignalFlagAFailedProbeIsReportedAtOnceWithoutEscape) {
  win::HWND menu = eword::sim::menu(*word);
  ole::Error e = failure(true);
  EXPECT_EQ(e.number(), eword::WordInstance::kCallRejected);
  EXPECT_EQ(e.source().rfind(located(u"Module", u"OleAccessible", u""), 0), 0u);
  EXPECT_TRUE(ws().exists(menu));  // no Escape was typed
  EXPECT_EQ(probes(), 0u);         // the first call was already rejected
  EXPECT_EQ(log->calls.size(), 1u);
}

TEST_F(OleAccessibleProbe, WithoutTheSignalFlagEscapeIsTypedIntoWordAndTheProbeRepeated) {
  win::HWND menu = eword::sim::menu(*word);
  EXPECT_NO_THROW(k72058::OleAccessible(m, false));
  EXPECT_FALSE(ws().exists(menu));
  EXPECT_EQ(win::GetForegroundWindow(), word->mainWindow());
  EXPECT_EQ(probes(), 1u);  // the second probe went through
}

TEST_F(OleAccessibleProbe, WithoutTheSignalFlagASecondFailureIsReportedWithTheProbesError) {
  eword::sim::failMember(*word, "Windows", 2);
  ole::Error e = failure(false);
  EXPECT_EQ(e.number(), eword::WordInstance::kDefaultFailure);
  EXPECT_EQ(e.source(), located(u"Module", u"OleAccessible", u"Microsoft Word"));
  EXPECT_EQ(e.description(), ole::standardDescription(eword::WordInstance::kDefaultFailure));
  EXPECT_EQ(probes(), 2u);
}

TEST_F(OleAccessibleProbe, AServerGoneWithTheSignalFlagIsRecoveredAndStillAFailure) {
  auto other = eword::sim::start();
  eword::sim::kill(*word);
  ole::Error e = failure(true);
  EXPECT_EQ(e.source().rfind(located(u"Module", u"OleAccessible", u""), 0), 0u);
  // Recovery: Word's main window looked for by class, Word obtained again and brought up.
  EXPECT_TRUE(ole::sameObject(m.mApplication, other->application()));
  EXPECT_EQ(m.mHandleLogiciel, other->mainWindow());
  EXPECT_EQ(other->windowState(), 1);
  EXPECT_EQ(ws().lockedWindow(), other->mainWindow());
}

TEST_F(OleAccessibleProbe, AServerGoneWithoutTheSignalFlagIsRecoveredAndProbedAgain) {
  auto other = eword::sim::start();
  eword::sim::kill(*word);
  EXPECT_NO_THROW(k72058::OleAccessible(m, false));
  EXPECT_TRUE(ole::sameObject(m.mApplication, other->application()));
  EXPECT_EQ(m.mHandleLogiciel, other->mainWindow());
}

}  // namespace
