#include <gtest/gtest.h>

#include "platform/windows/user32.h"
#include "platform/windows/window_system.h"
#include "platform/word/app/word_fixture.h"
#include "platform/word/sim/sim.h"

using namespace ole;
using eword::testing::WordTest;
namespace sim = eword::sim;

namespace {

constexpr int32_t kRejected = static_cast<int32_t>(0x80010001u);

class Sim : public WordTest {
 protected:
  std::shared_ptr<eword::WordInstance> word;
  Late app;
  void SetUp() override {
    WordTest::SetUp();
    word = sim::start();
    app = Late(getObject("Word.Application.11"));
  }
  win::HWND main() { return word->mainWindow(); }
  // The first visible, titled, dialog-framed window above `owner` whose parent is `owner`.
  win::HWND dialogAbove(win::HWND owner) {
    char buf[256];
    for (win::HWND w = win::GetWindow(owner, win::GW_HWNDPREV); w;
         w = win::GetWindow(w, win::GW_HWNDPREV)) {
      if (win::GetWindowTextA(w, buf, 255) > 0 && win::IsWindowVisible(w) &&
          (win::GetWindowLongA(w, win::GWL_EXSTYLE) & win::WS_EX_DLGMODALFRAME) &&
          win::GetParent(w) == owner)
        return w;
    }
    return 0;
  }
};

TEST_F(Sim, StartIsALearnersWordVisibleWithABlankDocument) {
  EXPECT_TRUE(sameObject(app.object(), word->application()));
  EXPECT_TRUE(app["Visible"].toBool());
  EXPECT_EQ(app["Documents"]["Count"].toLong(), 1);
  EXPECT_EQ(win::FindWindowA("OPUSAPP", "Document1 - Microsoft Word"), main());
  EXPECT_EQ(win::GetForegroundWindow(), main());
  EXPECT_EQ(sim::instanceOf(app["ActiveDocument"].object()), word);
  EXPECT_EQ(sim::firstRunning(), word);
}

TEST_F(Sim, AModalDialogRejectsCallsUntilEscapeClosesIt) {
  win::HWND dlg = sim::dialog(*word, "Enregistrer sous");
  EXPECT_EQ(dialogAbove(main()), dlg);
  EXPECT_EQ(errorOf([&] { app["Windows"]["Count"]; }), kRejected);
  auto e = k7test::caught([&] { app["Documents"]; });
  ASSERT_TRUE(e) << "a call went through the open dialog";
  EXPECT_EQ(e->description(), u"Call was rejected by callee.");
  // Escape typed into the (disabled) main window reaches the dialog.
  win::SetForegroundWindow(main());
  win::SendKeys("{ESC}", true);
  EXPECT_EQ(win::IsWindow(dlg), 0);
  EXPECT_EQ(app["Windows"]["Count"].toLong(), 1);
  EXPECT_EQ(win::GetForegroundWindow(), main());
}

TEST_F(Sim, ADialogOpenedFromADialogIsOwnedByItAndWmCloseClosesEach) {
  win::HWND outer = sim::dialog(*word, "Police");
  win::HWND inner = sim::dialog(*word, "Effets de texte", sim::Owner::Dialog);
  EXPECT_EQ(win::GetParent(inner), outer);
  EXPECT_EQ(dialogAbove(main()), outer);
  EXPECT_EQ(dialogAbove(outer), inner);
  win::SendMessageA(inner, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(win::IsWindow(inner), 0);
  EXPECT_EQ(errorOf([&] { app["Visible"]; }), kRejected);  // the outer one still blocks
  win::SendMessageA(outer, win::WM_CLOSE, 0, 0);
  EXPECT_TRUE(app["Visible"].toBool());
  // Closing an outer dialog takes the inner one with it.
  outer = sim::dialog(*word, "Police");
  inner = sim::dialog(*word, "Effets", sim::Owner::Dialog);
  win::SendMessageA(outer, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(win::IsWindow(inner), 0);
  EXPECT_TRUE(app["Visible"].toBool());
}

TEST_F(Sim, ToolbarsAndForeignWindowsDoNotBlockAndAreNoDialogsOfWord) {
  win::HWND bar = sim::toolbar(*word, "Dessin");
  win::HWND foreign = sim::window(*word, "Alerte", win::WS_EX_DLGMODALFRAME, false);
  win::HWND ownedForeign = sim::window(*word, "", win::WS_EX_DLGMODALFRAME, true);
  EXPECT_EQ(win::GetParent(bar), main());
  EXPECT_EQ(win::GetWindowLongA(bar, win::GWL_EXSTYLE) & win::WS_EX_DLGMODALFRAME, 0);
  EXPECT_EQ(win::GetParent(foreign), 0);
  EXPECT_EQ(win::GetParent(ownedForeign), main());
  EXPECT_EQ(dialogAbove(main()), 0);  // untitled, unframed or not owned by Word
  EXPECT_TRUE(app["Visible"].toBool());
  win::SendMessageA(foreign, win::WM_CLOSE, 0, 0);
  EXPECT_EQ(win::IsWindow(foreign), 0);
}

TEST_F(Sim, AMenuRejectsCallsUntilEscapeReachesWord) {
  win::HWND menu = sim::menu(*word);
  EXPECT_EQ(errorOf([&] { app["Windows"]["Count"]; }), kRejected);
  EXPECT_EQ(dialogAbove(main()), 0);  // a menu has no title: no dialog for the scan
  win::SetForegroundWindow(main());
  win::SendKeys("{ESC}", true);
  EXPECT_EQ(win::IsWindow(menu), 0);
  EXPECT_EQ(app["Windows"]["Count"].toLong(), 1);
}

TEST_F(Sim, TheBalloonHasChildrenWithChildrenAndClosesDepthFirst) {
  win::HWND balloon = sim::balloon(*word);
  EXPECT_EQ(win::FindWindowA("MSOBALLOON", nullptr), balloon);
  EXPECT_EQ(errorOf([&] { app["Visible"]; }), kRejected);
  int grandchildren = 0;
  for (win::HWND c = win::FindWindowExA(balloon, 0, nullptr, nullptr); c;
       c = win::FindWindowExA(balloon, c, nullptr, nullptr))
    if (win::FindWindowExA(c, 0, nullptr, nullptr)) ++grandchildren;
  EXPECT_GE(grandchildren, 1);
  // Close each window after its children, as the component does.
  std::function<void(win::HWND)> close = [&](win::HWND w) {
    for (win::HWND c = win::FindWindowExA(w, 0, nullptr, nullptr); c;
         c = win::FindWindowExA(w, 0, nullptr, nullptr))
      close(c);
    win::SendMessageA(w, win::WM_CLOSE, 0, 0);
  };
  close(balloon);
  EXPECT_EQ(win::IsWindow(balloon), 0);
  EXPECT_TRUE(app["Visible"].toBool());
}

TEST_F(Sim, HideAndMinimize) {
  sim::hide(*word);
  EXPECT_EQ(win::IsWindowVisible(main()), 0);
  EXPECT_FALSE(app["Visible"].toBool());
  EXPECT_EQ(win::FindWindowA("OpusApp", nullptr), main());  // a hidden window is still found
  app.put("Visible", Variant::boolean(true));
  sim::minimize(*word);
  EXPECT_EQ(win::IsIconic(main()), 1);
  EXPECT_EQ(app["WindowState"].toLong(), 2);
}

TEST_F(Sim, KillMakesEveryObjectRaise462AndTheWindowsVanish) {
  Late doc = app["ActiveDocument"];
  Late bars = app["CommandBars"];
  win::HWND dlg = sim::dialog(*word, "Options");
  win::HWND m = main();
  sim::kill(*word);
  EXPECT_EQ(win::IsWindow(m), 0);
  EXPECT_EQ(win::IsWindow(dlg), 0);
  EXPECT_EQ(win::FindWindowA("OpusApp", nullptr), 0);
  for (Late* o : {&app, &doc, &bars})
    EXPECT_EQ(errorOf([&] { (*o)["Application"]; }), vb::ServerUnavailable);
  EXPECT_EQ(errorOf([] { getObject("Word.Application.11"); }), vb::CantCreateObject);
  // A new Word can be started.
  Late fresh(createObject("Word.Application.11"));
  EXPECT_EQ(fresh["Documents"]["Count"].toLong(), 0);
}

TEST_F(Sim, FailAfterNFailsExactlyTheNextCallButOne) {
  sim::resetCallCount(*word);
  sim::failAfter(*word, 2, 5941);
  Late docs = app["Documents"];  // 1
  docs["Count"];                 // 2
  EXPECT_EQ(errorOf([&] { docs["Count"]; }), 5941);
  EXPECT_EQ(docs["Count"].toLong(), 1);  // once only
  EXPECT_EQ(sim::callCount(*word), 4);
  sim::failAfter(*word, 0);
  auto e = k7test::caught([&] { docs["Count"]; });
  ASSERT_TRUE(e) << "the failing call went through";
  EXPECT_EQ(e->number(), 4198);
  EXPECT_EQ(e->source(), u"Microsoft Word");
}

TEST_F(Sim, FailMemberFailsTheNextKCallsOfThatMember) {
  sim::failMember(*word, "count", 2, 4605);
  Late docs = app["Documents"];
  EXPECT_EQ(errorOf([&] { docs["Count"]; }), 4605);
  EXPECT_TRUE(app["Visible"].toBool());
  EXPECT_EQ(errorOf([&] { app["Windows"]["Count"]; }), 4605);
  EXPECT_EQ(docs["Count"].toLong(), 1);
}

TEST_F(Sim, KillAfterEndsWordAtThatCall) {
  sim::killAfter(*word, 1);
  Late docs = app["Documents"];
  EXPECT_EQ(errorOf([&] { docs["Count"]; }), vb::ServerUnavailable);
  EXPECT_FALSE(word->alive());
  EXPECT_EQ(win::FindWindowA("OpusApp", nullptr), 0);
}

TEST_F(Sim, UninstallMakesStartingWordFailWith429) {
  sim::uninstall();
  EXPECT_EQ(errorOf([] { createObject("Word.Application.11"); }), vb::CantCreateObject);
  EXPECT_EQ(errorOf([] { getObject("Word.Application.11"); }), vb::CantCreateObject);
  EXPECT_TRUE(app["Visible"].toBool());  // the running Word goes on
  sim::install();
  EXPECT_TRUE(sameObject(getObject("Word.Application.11"), app.object()));
  Late second(createObject("Word.Application.11"));
  EXPECT_FALSE(sameObject(second.object(), app.object()));
}

TEST_F(Sim, WindowsListsTopLevelWindowsTopToBottom) {
  win::HWND bar = sim::toolbar(*word, "Dessin");
  win::HWND dlg = sim::dialog(*word, "Police");
  auto rows = sim::windows();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].hwnd, dlg);
  EXPECT_EQ(rows[0].className, "bosa_sdm_Microsoft Office Word 11.0");
  EXPECT_EQ(rows[0].title, "Police");
  EXPECT_EQ(rows[0].exStyle, win::WS_EX_DLGMODALFRAME);
  EXPECT_EQ(rows[0].owner, main());
  EXPECT_EQ(rows[0].parent, main());
  EXPECT_EQ(rows[1].hwnd, bar);
  EXPECT_EQ(rows[2].hwnd, main());
  EXPECT_EQ(rows[2].className, "OpusApp");
  EXPECT_TRUE(rows[2].visible);
  EXPECT_EQ(rows[2].parent, 0);
}

TEST_F(Sim, ClosingTheMainWindowQuitsWordUnlessAQuestionIsCancelled) {
  app["ActiveDocument"].put("Saved", Variant::boolean(false));
  win::SendMessageA(main(), win::WM_CLOSE, 0, 0);
  EXPECT_TRUE(word->alive());  // the learner cancelled the question
  sim::answerPrompts(*word, eword::PromptAnswer::DontSave);
  win::HWND m = main();
  win::SendMessageA(m, win::WM_CLOSE, 0, 0);
  EXPECT_FALSE(word->alive());
  EXPECT_EQ(win::IsWindow(m), 0);
}

}  // namespace
