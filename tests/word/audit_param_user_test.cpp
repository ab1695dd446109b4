#include <gtest/gtest.h>

#include "word/module_state.h"
#include "word/param_user.h"
#include "word/recording_dispatch.h"
#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;
using ole::VarType;

namespace {

// The toolbar calls of InitCommandBar as Word sees them: each bar fetched by its literal name
// for every access, hidden before it is moved and shown after.
class InitCommandBarCalls : public WordMachine {
 protected:
  k72058::ModuleState m;
  std::shared_ptr<eword::WordInstance> word;
  std::shared_ptr<CallLog> log = std::make_shared<CallLog>();

  void SetUp() override {
    WordMachine::SetUp();
    word = eword::sim::start();
    m.mApplication = RecordingDispatch::wrap(word->application(), log);
  }
  Late bar(const char16_t* name) {
    return Late(word->application())["CommandBars"].call("Item", {Variant(name)});
  }

  // The calls on the bars, one line each: "<bar>.<member> [= value]".
  std::vector<std::string> barCalls() const {
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < log->calls.size(); ++i) {
      const RecordedCall& item = log->calls[i];
      if (item.member != "Item" || i == 0 || log->calls[i - 1].member != "CommandBars") continue;
      EXPECT_EQ(item.args.size(), 1u);
      EXPECT_EQ(item.args[0].type(), VarType::BStr);
      const RecordedCall& c = log->calls[i + 1];
      std::string line = text::utf8(item.args[0].toString()) + "." + c.member;
      if (c.isPut()) {
        const Variant& v = c.args.back();
        line += " = " + std::string(v.type() == VarType::Bool ? "bool " : "long ") +
                std::to_string(v.toLong());
      }
      out.push_back(line);
    }
    return out;
  }
};

const std::vector<std::string> kTopBars = {
    "standard.Enabled = bool -1",   "standard.Visible = bool 0",    "standard.Position = long 1",
    "standard.Visible = bool -1",   "formatting.Enabled = bool -1", "formatting.Visible = bool 0",
    "formatting.Position = long 1", "formatting.Visible = bool -1",
};

std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(InitCommandBarCalls, DrawingQuestionsDockTheDrawingBarAtTheBottomWhateverItsState) {
  bar(u"Drawing").put("Visible", Variant::boolean(false));
  m.mNumQuestion = 414;
  k72058::InitCommandBar(m);
  EXPECT_EQ(barCalls(), with(kTopBars, {
                                           "Drawing.Enabled = bool -1",
                                           "Drawing.Visible = bool 0",
                                           "Drawing.Position = long 3",
                                           "Drawing.Visible = bool -1",
                                           "Task Pane.Enabled",
                                           "Task Pane.Position = long 2",
                                           "Task Pane.Visible = bool 0",
                                       }));
}

TEST_F(InitCommandBarCalls, OtherQuestionsLeaveADrawingBarAlreadyAtTheBottomUntouched) {
  bar(u"Drawing").put("Position", Variant(int32_t{3}));
  bar(u"Drawing").put("Visible", Variant::boolean(true));
  bar(u"Task Pane").put("Enabled", Variant::boolean(false));
  m.mNumQuestion = 405;
  m.mSauveVoletOffice = -1;
  k72058::InitCommandBar(m);
  // Enabled, then the two reads; a disabled Task Pane is only asked whether it is enabled.
  EXPECT_EQ(barCalls(), with(kTopBars, {
                                           "Drawing.Enabled = bool -1",
                                           "Drawing.Visible",
                                           "Drawing.Position",
                                           "Task Pane.Enabled",
                                       }));
}

TEST_F(InitCommandBarCalls, OtherQuestionsDockAVisibleDrawingBarElsewhereAtTheBottom) {
  bar(u"Drawing").put("Position", Variant(int32_t{4}));
  bar(u"Drawing").put("Visible", Variant::boolean(true));
  m.mNumQuestion = 413;
  m.mSauveVoletOffice = -1;  // the Task Pane was shown at the last close-down
  k72058::InitCommandBar(m);
  EXPECT_EQ(barCalls(), with(kTopBars, {
                                           "Drawing.Enabled = bool -1",
                                           "Drawing.Visible",
                                           "Drawing.Position",
                                           "Drawing.Visible = bool 0",
                                           "Drawing.Position = long 3",
                                           "Drawing.Visible = bool -1",
                                           "Task Pane.Enabled",
                                           "Task Pane.Position = long 2",
                                           "Task Pane.Visible = bool -1",
                                       }));
}

// SaveParamUser and RestaureParamUser: the folders by their 32-bit WdDefaultFilePath index, in
// order, and the tooltip setting as an automation boolean.
TEST(ParamUserCalls, SavedAndWrittenBackInTheirOrder) {
  platform::Machine machine;
  eword::installWord();
  auto word = eword::sim::start();
  auto log = std::make_shared<CallLog>();
  k72058::ModuleState m;
  m.mApplication = RecordingDispatch::wrap(word->application(), log);

  k72058::SaveParamUser(m);
  std::vector<std::string> reads;
  for (const RecordedCall& c : log->calls) {
    if (c.member == "DefaultFilePath") {
      ASSERT_EQ(c.args.size(), 1u);
      EXPECT_EQ(c.args[0].type(), VarType::I4);
      reads.push_back("DefaultFilePath(" + std::to_string(c.args[0].toLong()) + ")");
    } else if (c.member == "MeasurementUnit" || c.member == "DisplayTooltips") {
      reads.push_back(c.member);
    }
  }
  EXPECT_EQ(reads,
            (std::vector<std::string>{"DefaultFilePath(14)", "DefaultFilePath(2)",
                                      "DefaultFilePath(0)", "MeasurementUnit", "DisplayTooltips"}));

  log->calls.clear();
  k72058::RestaureParamUser(m);
  std::vector<std::string> writes;
  for (const RecordedCall& c : log->calls) {
    if (c.member == "ChangeFileOpenDirectory") {
      ASSERT_EQ(c.args.size(), 1u);
      EXPECT_EQ(c.args[0].toString(), m.mSauveDossierCourant);
      writes.push_back(c.member);
    } else if (c.member == "DefaultFilePath") {
      ASSERT_TRUE(c.isPut());
      ASSERT_EQ(c.args.size(), 2u);  // the index, then the value
      EXPECT_EQ(c.args[0].type(), VarType::I4);
      writes.push_back("DefaultFilePath(" + std::to_string(c.args[0].toLong()) + ")");
    } else if (c.member == "DisplayTooltips") {
      ASSERT_TRUE(c.isPut());
      EXPECT_EQ(c.args.back().type(), VarType::Bool);
      writes.push_back(c.member);
    }
  }
  EXPECT_EQ(writes, (std::vector<std::string>{"ChangeFileOpenDirectory", "DefaultFilePath(2)",
                                              "DefaultFilePath(0)", "DisplayTooltips"}));
  EXPECT_EQ(log->find("MeasurementUnit"), log->calls.size());  // never written back
}

}  // namespace
