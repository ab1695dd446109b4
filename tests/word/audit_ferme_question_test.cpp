#include <gtest/gtest.h>

#include "word/module_state.h"
#include "word/recording_dispatch.h"
#include "word/word_fixture.h"
#include "word/workspace.h"

using namespace k7test;
using ole::Late;
using ole::Variant;
using ole::VarType;

namespace {

// FermeQuestion's calls on Word from the capture of the two settings to the reopening of the
// learner's documents, as Word receives them.
class FermeQuestionCalls : public WordMachine {
 protected:
  k72058::ModuleState m;
  Late word;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();

  void SetUp() override {
    WordMachine::SetUp();
    makeFile(u"a.doc", [](const Late& d) { d.call("Range").put("Text", Variant(u"a")); });
    makeFile(u"c.doc", [](const Late& d) { d.call("Range").put("Text", Variant(u"c")); });
    word = Late(ole::createObject("Word.application.11"));
    word.put("Visible", Variant::boolean(true));
    word["Documents"].call("Open", {Variant(work + u"a.doc")});
    word["Documents"].call("Add");  // never saved
    word["Documents"].call("Open", {Variant(work + u"c.doc")});
    m.mApplication = RecordingDispatch::wrap(word.object(), log);
    // No question object: Nettoyage and the question's Fermer fail, and are skipped.
  }
  void TearDown() override {
    errorOf([&] { word.call("Quit", {Variant(int32_t{0})}); });
    WordMachine::TearDown();
  }
};

TEST_F(FermeQuestionCalls, StepsFourToTenInTheirOrderWithTheirArguments) {
  k72058::FermeQuestion(m);
  size_t end = log->find("ChangeFileOpenDirectory");  // RestaureParamUser, step 11
  ASSERT_LT(end, log->calls.size());
  const std::vector<std::string> saved = {"Documents", "Item",        "Path",      "Documents",
                                          "Item",      "HasPassword", "Documents", "Item",
                                          "FullName",  "Documents",   "Item",      "Close"};
  const std::vector<std::string> unsaved = {"Documents", "Item", "Path",
                                            "Documents", "Item", "Close"};
  std::vector<std::string> expected = {
      "ShowStartupDialog",  // 4
      "CommandBars",
      "Item",
      "Visible",  // 5
      "Application",
      "Windows",
      "Count",  // 6
      "Documents",
      "Count",
      "ActiveDocument",
      "ShowSpellingErrors",
      "ActiveDocument",
      "ShowGrammaticalErrors",  // 7
      "ActiveDocument",
      "MailMerge",
      "MainDocumentType",  // 8 (not a form letter)
      "Documents",
      "Count",  // 9
  };
  // Always Documents(1): c.doc (opened last), the unsaved one, then a.doc.
  for (const auto* pass : {&saved, &unsaved, &saved})
    expected.insert(expected.end(), pass->begin(), pass->end());
  for (const char* s : {"Documents", "Open", "Documents", "Open"}) expected.push_back(s);  // 10
  expected.push_back("Application");
  EXPECT_EQ(log->membersFrom(0, end), expected);

  // The bar is named "Task Pane"; Documents(1) is asked with the position 1; the documents with
  // a file are closed with wdSaveChanges, the other with wdDoNotSaveChanges (32-bit integers),
  // and reopened in closing order by their full name alone.
  EXPECT_EQ(log->calls[log->find("Item")].args[0].toString(), u"Task Pane");
  std::vector<int32_t> closes;
  std::vector<std::u16string> opens;
  for (size_t i = 0; i < end; ++i) {
    const RecordedCall& c = log->calls[i];
    if (c.member == "Item" && i > 0 && log->calls[i - 1].member == "Documents") {
      ASSERT_EQ(c.args.size(), 1u);
      EXPECT_EQ(c.args[0].toLong(), 1);
    }
    if (c.member == "Close") {
      ASSERT_EQ(c.args.size(), 1u);
      EXPECT_EQ(c.args[0].type(), VarType::I4);
      closes.push_back(c.args[0].toLong());
    }
    if (c.member == "Open") {
      ASSERT_EQ(c.args.size(), 1u);
      opens.push_back(c.args[0].toString());
    }
  }
  EXPECT_EQ(closes, (std::vector<int32_t>{-1, 0, -1}));
  EXPECT_EQ(opens, (std::vector<std::u16string>{work + u"c.doc", work + u"a.doc"}));
  EXPECT_EQ(word["Documents"]["Count"].toLong(), 2);
}

TEST_F(FermeQuestionCalls, AWordThatNoLongerAnswersSkipsTheDocumentSteps) {
  eword::sim::kill(*wordOf(word.object()));
  k72058::FermeQuestion(m);
  // The two captures and the probe are tried, then the settings are given back.
  EXPECT_EQ(log->membersFrom(0, 4), (std::vector<std::string>{"ShowStartupDialog", "CommandBars",
                                                              "Application", "Application"}));
  EXPECT_EQ(log->find("Documents"), log->calls.size());
  EXPECT_FALSE(m.mQuestion);
}

}  // namespace
