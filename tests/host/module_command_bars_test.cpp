#include <gtest/gtest.h>

#include "word/word_fixture.h"

using namespace k7test;
using ole::Late;
using ole::Variant;

namespace {

struct Bar {
  bool enabled;
  bool visible;
  int32_t position;  // 1 top, 2 right, 3 bottom, 4 floating
  friend bool operator==(const Bar&, const Bar&) = default;
};
std::ostream& operator<<(std::ostream& os, const Bar& b) {
  return os << "{enabled " << b.enabled << ", visible " << b.visible << ", position " << b.position
            << "}";
}

struct BarCase {
  const char* name;
  int32_t question;
  const char16_t* bar;
  Bar before;
  Bar after;
};

class ModuleCommandBars : public WordMachine, public ::testing::WithParamInterface<BarCase> {
 protected:
  Host host;
  std::shared_ptr<eword::WordInstance> learner;
  void SetUp() override {
    WordMachine::SetUp();
    learner = eword::sim::start();
    Late(learner->application())["Documents"].call("Close");
    host.application = learner->application();
    host.handle = learner->mainWindow();
  }
  Late bar(const char16_t* name) {
    return Late(learner->application())["CommandBars"].call("Item", {Variant(name)});
  }
  void set(const char16_t* name, const Bar& b) {
    // A disabled bar cannot be shown: placed and shown first, disabled last.
    bar(name).put("Enabled", Variant::boolean(true));
    bar(name).put("Position", Variant(b.position));
    bar(name).put("Visible", Variant::boolean(b.visible));
    bar(name).put("Enabled", Variant::boolean(b.enabled));
  }
  Bar get(const char16_t* name) {
    return {bar(name)["Enabled"].toBool(), bar(name)["Visible"].toBool(),
            bar(name)["Position"].toLong()};
  }
};

TEST_P(ModuleCommandBars, LayoutPerQuestion) {
  const BarCase& c = GetParam();
  makeExercise(c.question);
  set(c.bar, c.before);
  ASSERT_EQ(host.init(c.question, work), ole::S_OK) << text::utf8(host.source());
  EXPECT_EQ(get(c.bar), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ModuleCommandBars,
    ::testing::Values(
        // Standard and Formatting are docked at the top and shown for every question.
        BarCase{"StandardHiddenAtTheBottom", 401, u"standard", {false, false, 3}, {true, true, 1}},
        BarCase{"FormattingFloating", 412, u"formatting", {true, true, 4}, {true, true, 1}},
        // Questions 414 to 423 show Drawing docked at the bottom, whatever the learner did.
        BarCase{"Drawing415Hidden", 415, u"Drawing", {true, false, 1}, {true, true, 3}},
        BarCase{"Drawing414Disabled", 414, u"Drawing", {false, false, 4}, {true, true, 3}},
        BarCase{"Drawing423Floating", 423, u"Drawing", {true, true, 4}, {true, true, 3}},
        // The others leave a hidden Drawing hidden and dock a visible one at the bottom.
        BarCase{"Drawing405Hidden", 405, u"Drawing", {true, false, 1}, {true, false, 1}},
        BarCase{"Drawing405Floating", 405, u"Drawing", {true, true, 4}, {true, true, 3}},
        BarCase{"Drawing405AtTheBottom", 405, u"Drawing", {true, true, 3}, {true, true, 3}},
        BarCase{"Drawing413DisabledHidden", 413, u"Drawing", {false, false, 2}, {true, false, 2}},
        // An enabled Task Pane is docked right and, before any close-down, hidden.
        BarCase{"TaskPaneFirstQuestion", 401, u"Task Pane", {true, true, 1}, {true, false, 2}},
        // A disabled Task Pane is left as it is.
        BarCase{"TaskPaneDisabled", 401, u"Task Pane", {false, false, 4}, {false, false, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleCommandBars, TheTaskPaneFollowsItsVisibilityAtTheLastCloseDown) {
  makeExercise(401);
  ASSERT_EQ(host.init(401, work), ole::S_OK);
  bar(u"Task Pane").put("Visible", Variant::boolean(true));  // the learner shows it
  ASSERT_EQ(host.fermer(), ole::S_OK);
  makeExercise(402);
  ASSERT_EQ(host.init(402, work), ole::S_OK);
  EXPECT_EQ(get(u"Task Pane"), (Bar{true, true, 2}));
  bar(u"Task Pane").put("Visible", Variant::boolean(false));
  ASSERT_EQ(host.fermer(), ole::S_OK);
  makeExercise(403);
  ASSERT_EQ(host.init(403, work), ole::S_OK);
  EXPECT_EQ(get(u"Task Pane"), (Bar{true, false, 2}));
}

TEST_F(ModuleCommandBars, AWordWithoutTheTaskPaneBarFailsInInitCommandBar) {
  makeExercise(401);
  learner->commandBars().erase(learner->commandBars().begin() +
                               learner->findCommandBar(u"Task Pane"));
  ASSERT_TRUE(ole::failed(host.init(401, work)));
  EXPECT_EQ(host.source().rfind(located(u"Module", u"InitCommandBar", u""), 0), 0u)
      << text::utf8(host.source());
}

}  // namespace
