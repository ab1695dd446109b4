#include <gtest/gtest.h>

#include "host/module.h"
#include "word/recording_dispatch.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;
using ole::VarType;

namespace {

// The calls Module makes on the Word the host hands in, as that Word sees them: the order of
// the steps, the values and their automation types.
class ModuleWordCalls : public WordMachine {
 protected:
  Host host;
  std::shared_ptr<eword::WordInstance> learner;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();

  void SetUp() override {
    WordMachine::SetUp();
    makeExercise(401);
    learner = eword::sim::start();
    host.application = RecordingDispatch::wrap(learner->application(), log);
    host.handle = learner->mainWindow();
  }
};

struct Put {
  std::string member;
  VarType type;
  int32_t value;
  friend bool operator==(const Put&, const Put&) = default;
};
std::ostream& operator<<(std::ostream& os, const Put& p) {
  return os << p.member << " = " << p.value << " (vt " << static_cast<int>(p.type) << ")";
}

// The property assignments of the log from `from` on; the value assigned is the last argument.
std::vector<Put> putsFrom(const CallLog& log, size_t from) {
  std::vector<Put> out;
  for (size_t i = from; i < log.calls.size(); ++i) {
    const RecordedCall& c = log.calls[i];
    if (!c.isPut() || c.args.empty()) continue;
    const Variant& v = c.args.back();
    out.push_back({c.member, v.type(), v.isString() ? -99 : v.toLong()});
  }
  return out;
}

TEST_F(ModuleWordCalls, TheWindowSetUpAndFinishingTouchesInTheirOrderWithAutomationBooleans) {
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  size_t changeDir = log->find("ChangeFileOpenDirectory");
  ASSERT_LT(changeDir, log->calls.size());
  const std::vector<Put> expected = {
      {"DisplayTooltips", VarType::Bool, -1},  // 16
      {"WindowState", VarType::I4, 1},         // 18, the active window maximized
      // 19: ShowStartupDialog as GetApplication found it; Word came from the host, so nothing
      // was read and the saved value is still 0.
      {"ShowStartupDialog", VarType::Bool, 0},
      {"DisplayStatusBar", VarType::Bool, -1},          // 20
      {"DisplayVerticalScrollBar", VarType::Bool, -1},  // 21
      {"DisplayScreenTips", VarType::Bool, -1},
      {"ShowSpellingErrors", VarType::Bool, 0},  // 22, after both were read
      {"ShowGrammaticalErrors", VarType::Bool, 0},
      {"StyleAreaWidth", VarType::I4, 0},  // 23
      {"WindowState", VarType::I4, 1},     // 24, ActiveWord maximizes Word itself
  };
  EXPECT_EQ(putsFrom(*log, changeDir), expected);

  // 25 and 26: the exercise document is activated by its name, then its paragraphs counted.
  size_t spelling = log->find("ShowSpellingErrors", changeDir);
  EXPECT_LT(spelling, log->find("ShowGrammaticalErrors", changeDir));
  EXPECT_LT(log->find("ShowGrammaticalErrors", changeDir), log->find("StyleAreaWidth", changeDir));
  size_t item = log->find("Item", log->find("StyleAreaWidth", changeDir));
  ASSERT_LT(item + 1, log->calls.size());
  ASSERT_EQ(log->calls[item].args.size(), 1u);
  EXPECT_EQ(log->calls[item].args[0].toString(), u"Inscriptions.doc");
  EXPECT_EQ(log->calls[item + 1].member, "Activate");
  EXPECT_EQ(log->membersFrom(item + 2, 3),
            (std::vector<std::string>{"ActiveDocument", "Paragraphs", "Count"}));
}

TEST_F(ModuleWordCalls, TheTemplateFolderIsAskedOfWordWithThe32BitUserTemplatesIndex) {
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  // SaveParamUser reads 14, 2 and 0; the template folder of step 10 is the fourth read.
  std::vector<int32_t> indexes;
  for (const RecordedCall& c : log->calls) {
    if (c.member != "DefaultFilePath" || c.isPut()) continue;
    ASSERT_EQ(c.args.size(), 1u);
    EXPECT_EQ(c.args[0].type(), VarType::I4);
    indexes.push_back(c.args[0].toLong());
  }
  EXPECT_EQ(indexes, (std::vector<int32_t>{14, 2, 0, 2}));
}

TEST_F(ModuleWordCalls, TheViewFlagsAreReadWalkingFromTheApplicationEachTime) {
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  size_t start = log->calls.size();
  ASSERT_EQ(host.testePoint(), ole::S_OK) << text::utf8(host.source());
  ASSERT_FALSE(host.erreurGenerale());

  // Step 7: each flag is read from Application.ActiveWindow.View walked again.
  size_t showAll = log->find("ShowAll", start);
  ASSERT_LT(showAll, log->calls.size());
  ASSERT_GE(showAll, start + 2);
  EXPECT_EQ(log->membersFrom(showAll - 2, 6),
            (std::vector<std::string>{"ActiveWindow", "View", "ShowAll", "ActiveWindow", "View",
                                      "ShowFieldCodes"}));
  // Step 10: both are written back the same way, after the question's checks.
  size_t restore = log->calls.size();
  for (size_t i = start; i < log->calls.size(); ++i)
    if (log->calls[i].member == "ShowAll" && log->calls[i].isPut()) restore = i;
  ASSERT_LT(restore, log->calls.size());
  EXPECT_EQ(log->membersFrom(restore - 2, 6),
            (std::vector<std::string>{"ActiveWindow", "View", "ShowAll", "ActiveWindow", "View",
                                      "ShowFieldCodes"}));
}

TEST_F(ModuleWordCalls, QuitterQuitsWithSaveChangesAsA32BitZeroAndTheOtherArgumentsLeftOut) {
  // Word started by the component, then handed back to it by the host through the recording
  // stand-in, which has the same identity: the component still owns that Word.
  Host own;
  ASSERT_EQ(own.init(401, work), ole::S_OK) << text::utf8(own.source());
  ASSERT_EQ(own.fermer(), ole::S_OK);
  auto word = wordOf(own.application);
  own.application = RecordingDispatch::wrap(own.application, log);
  makeExercise(401);
  ASSERT_EQ(own.init(401, work), ole::S_OK) << text::utf8(own.source());
  size_t start = log->calls.size();
  ASSERT_EQ(own.quitter(), ole::S_OK) << text::utf8(own.source());
  EXPECT_FALSE(word->alive());
  EXPECT_FALSE(own.application);
  EXPECT_EQ(own.handle, 0);

  size_t quit = log->find("Quit", start);
  ASSERT_LT(quit, log->calls.size());
  const RecordedCall& c = log->calls[quit];
  EXPECT_EQ(c.named, 0u);
  ASSERT_EQ(c.args.size(), 1u);
  EXPECT_EQ(c.args[0].type(), VarType::I4);
  EXPECT_EQ(c.args[0].toLong(), 0);
}

TEST_F(ModuleWordCalls, AHiddenWordOfTheHostIsQuitByNameWithTheSingleArgumentZero) {
  eword::sim::hide(*learner);
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_FALSE(learner->alive());
  size_t quit = log->find("Quit");
  ASSERT_LT(quit, log->calls.size());
  const RecordedCall& c = log->calls[quit];
  EXPECT_EQ(c.named, 0u);
  ASSERT_EQ(c.args.size(), 1u);
  EXPECT_EQ(c.args[0].toLong(), 0);
  // Nothing else was asked of the hidden Word after it was quit.
  EXPECT_EQ(quit + 1, log->calls.size());
}

TEST_F(ModuleWordCalls, TheHostsWordIsFoundByItsTitleBeforeTheSettingsAreSaved) {
  // Step 3: the document count, the active document's name for the title; step 4:
  // SaveParamUser; step 6: the probe through Application.Windows.
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(log->membersFrom(0, 6),
            (std::vector<std::string>{"Documents", "Count", "ActiveDocument", "Name", "Options",
                                      "DefaultFilePath"}));
  size_t probe = log->find("DisplayTooltips");
  EXPECT_EQ(log->membersFrom(probe + 1, 3),
            (std::vector<std::string>{"Application", "Windows", "Count"}));
  EXPECT_EQ(host.handle, learner->mainWindow());
}

TEST_F(ModuleWordCalls, WithoutADocumentTheTitleIsNotAskedFor) {
  Late(learner->application())["Documents"].call("Close");
  ASSERT_EQ(host.init(401, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(log->membersFrom(0, 3), (std::vector<std::string>{"Documents", "Count", "Options"}));
  EXPECT_EQ(host.handle, learner->mainWindow());
}

TEST_F(ModuleWordCalls, TheMembersAfterPreparation) {
  auto module = ole::make<k72058::Module>();
  ole::IDispatch* raw = host.application.detach();
  int32_t handle = host.handle;
  ole::BStr folder(work), modele(u"ignored");
  ASSERT_EQ(module->InitQuestion(401, folder.get(), &raw, &handle, modele.get()), ole::S_OK);
  host.application = ole::ComPtr<ole::IDispatch>::adopt(raw);
  const k72058::ModuleState& m = module->state();
  Late word(learner->application());
  // The template folder: Word's user templates followed by "\Corvat Modèles\".
  EXPECT_EQ(m.mPathModele,
            word["Options"].get("DefaultFilePath", {2}).toString() + u"\\Corvat Mod\u00e8les\\");
  EXPECT_TRUE(fs::is_directory(win::nativePath(m.mPathModele)));
  EXPECT_EQ(m.mNumQuestion, 401);
  EXPECT_EQ(m.mPathDossier, work);
  EXPECT_FALSE(m.mWordLance);  // a Word of the host's
  EXPECT_EQ(m.mHandleLogiciel, learner->mainWindow());
  EXPECT_EQ(m.mNbParagraphes, word["ActiveDocument"]["Paragraphs"]["Count"].toLong());
  EXPECT_TRUE(m.mQuestion);
  EXPECT_FALSE(m.mErreurGenerale);
  EXPECT_EQ(module->Fermer(), ole::S_OK);
  EXPECT_FALSE(module->state().mQuestion);
}

}  // namespace
