#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/windows/user32.h"
#include "platform/windows/window_system.h"
#include "word/dialogs.h"

using namespace win;

namespace {

WindowParams params(std::string className, std::string title) {
  WindowParams s;
  s.className = std::move(className);
  s.title = std::move(title);
  return s;
}

// A main window of Word and the windows a learner leaves above it, each recording the
// WM_CLOSE it receives (and then closing, as a window does by default).
class Dialogs : public ::testing::Test {
 protected:
  platform::Machine machine;
  WindowSystem& ws = WindowSystem::current();
  std::vector<std::string> closed;
  HWND main = 0;

  void SetUp() override { main = window(params("OpusApp", "Microsoft Word")); }

  HWND window(WindowParams params, bool survivesClose = false) {
    std::string title = params.title.empty() ? params.className : params.title;
    params.handler = [this, title, survivesClose](HWND h, uint32_t msg, uintptr_t, intptr_t) {
      if (msg == WM_CLOSE) {
        closed.push_back(title);
        if (!survivesClose) ws.destroy(h);
      }
      return intptr_t{0};
    };
    return ws.create(std::move(params));
  }
  // A modal dialog: titled, visible, with the dialog frame, owned by owner.
  HWND dialog(const std::string& title, HWND owner) {
    WindowParams s = params("#32770", title);
    s.exStyle = WS_EX_DLGMODALFRAME;
    s.owner = owner;
    return window(std::move(s));
  }
  HWND child(const std::string& title, HWND parent, bool survives = false) {
    WindowParams s = params("Child", title);
    s.parent = parent;
    return window(std::move(s), survives);
  }
};

TEST_F(Dialogs, FermeDialogueClosesTheModalDialogOwnedByTheWindow) {
  HWND save = dialog("Enregistrer sous", main);
  k72058::FermeDialogue(main);
  EXPECT_FALSE(ws.exists(save));
  EXPECT_EQ(closed, std::vector<std::string>{"Enregistrer sous"});
}

TEST_F(Dialogs, FermeDialogueClosesADialogOpenedFromTheDialogFirst) {
  HWND outer = dialog("Options", main);
  HWND inner = dialog("Modifier", outer);
  k72058::FermeDialogue(main);
  EXPECT_EQ(closed, (std::vector<std::string>{"Modifier", "Options"}));
  EXPECT_FALSE(ws.exists(inner));
  EXPECT_FALSE(ws.exists(outer));
}

TEST_F(Dialogs, FermeDialoguePassesOverWhatIsNoModalDialogOfTheOwner) {
  WindowParams toolbar = params("MsoCommandBar", "Dessin");  // floating toolbar: owned, no dialog frame
  toolbar.owner = main;
  HWND floating = window(toolbar);
  WindowParams untitled = params("#32770", "");
  untitled.exStyle = WS_EX_DLGMODALFRAME;
  untitled.owner = main;
  HWND noTitle = window(untitled);
  WindowParams hidden = params("#32770", "Cachée");
  hidden.exStyle = WS_EX_DLGMODALFRAME;
  hidden.owner = main;
  hidden.visible = false;
  HWND invisible = window(hidden);
  HWND other = window(params("Other", "Autre application"));
  HWND foreign = dialog("Dialogue d'une autre application", other);

  k72058::FermeDialogue(main);
  EXPECT_TRUE(closed.empty());
  for (HWND h : {floating, noTitle, invisible, foreign}) EXPECT_TRUE(ws.exists(h));
}

TEST_F(Dialogs, FermeDialogueClosesOneDialogPerLevelTheNearestAboveTheOwner) {
  HWND first = dialog("Premier", main);
  HWND second = dialog("Second", main);  // above the first
  k72058::FermeDialogue(main);
  EXPECT_EQ(closed, std::vector<std::string>{"Premier"});
  EXPECT_FALSE(ws.exists(first));
  EXPECT_TRUE(ws.exists(second));
}

TEST_F(Dialogs, FermeDialogueOnAWindowThatIsGoneEndsSilently) {
  HWND gone = window(params("X", "x"));
  ws.destroy(gone);
  k72058::FermeDialogue(gone);
  k72058::FermeDialogue(0);
  EXPECT_TRUE(closed.empty());
}

TEST_F(Dialogs, IsDialogOfRequiresTitleVisibilityDialogFrameAndParent) {
  HWND d = dialog("Rechercher", main);
  EXPECT_TRUE(k72058::IsDialogOf(d, main));
  EXPECT_FALSE(k72058::IsDialogOf(d, 0));
  ws.setTitle(d, "");
  EXPECT_FALSE(k72058::IsDialogOf(d, main));
}

TEST_F(Dialogs, FermeFenetreClosesGrandchildrenThenChildrenThenTheWindow) {
  HWND balloon = window(params("MSOBALLOON", "Bulle"));
  HWND a = child("a", balloon);
  child("a1", a);
  child("a2", a);
  child("b", balloon);
  k72058::FermeFenetre(balloon);
  ASSERT_EQ(closed.size(), 5u);
  EXPECT_EQ(closed.back(), "Bulle");
  auto at = [&](const std::string& t) { return std::find(closed.begin(), closed.end(), t); };
  EXPECT_LT(at("a1"), at("a"));
  EXPECT_LT(at("a2"), at("a"));
  EXPECT_FALSE(ws.exists(balloon));
}

TEST_F(Dialogs, FermeFenetreEndsOnAChildThatSurvivesClose) {
  HWND balloon = window(params("MSOBALLOON", "Bulle"), /*survivesClose=*/true);
  HWND stubborn = child("tenace", balloon, /*survives=*/true);
  child("tenace-enfant", stubborn, /*survives=*/true);
  child("docile", balloon);
  k72058::FermeFenetre(balloon);
  // Every window was asked once per pass; the walk ended and the window itself was asked too.
  EXPECT_EQ(std::count(closed.begin(), closed.end(), "docile"), 1);
  EXPECT_EQ(std::count(closed.begin(), closed.end(), "tenace"), 1);
  EXPECT_EQ(std::count(closed.begin(), closed.end(), "tenace-enfant"), 1);
  EXPECT_EQ(closed.back(), "Bulle");
  EXPECT_TRUE(ws.exists(stubborn));
}

TEST_F(Dialogs, EnvoieEchapBringsTheWindowToTheFrontAndTypesEscape) {
  HWND other = window(params("Other", "Autre"));
  std::vector<uint32_t> keys;
  ws.setHandler(main, [&](HWND, uint32_t msg, uintptr_t w, intptr_t) {
    if (msg == WM_KEYDOWN) keys.push_back(static_cast<uint32_t>(w));
    return intptr_t{0};
  });
  ws.setForeground(other);
  k72058::EnvoieEchap(main);
  EXPECT_EQ(ws.foreground(), main);
  EXPECT_EQ(keys, std::vector<uint32_t>{VK_ESCAPE});
}

}  // namespace
