#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/windows/user32.h"
#include "platform/windows/window_system.h"

using namespace win;

namespace {

class User32 : public ::testing::Test {
 protected:
  platform::Machine machine;
  WindowSystem& ws = WindowSystem::current();

  HWND make(std::string cls, std::string title, HWND owner = 0, int32_t ex = 0, bool visible = true,
            HWND parent = 0) {
    WindowParams s;
    s.className = std::move(cls);
    s.title = std::move(title);
    s.owner = owner;
    s.parent = parent;
    s.exStyle = ex;
    s.visible = visible;
    return ws.create(std::move(s));
  }
  // The top-level windows from hwnd upwards, walking GW_HWNDPREV as the dialog scan does.
  std::vector<HWND> above(HWND hwnd) {
    std::vector<HWND> out;
    for (HWND w = GetWindow(hwnd, GW_HWNDPREV); w; w = GetWindow(w, GW_HWNDPREV)) out.push_back(w);
    return out;
  }
};

TEST_F(User32, FindWindowMatchesClassWithoutCaseAndFindsHiddenWindows) {
  HWND word = make("OpusApp", "Microsoft Word", 0, 0, /*visible=*/false);
  HWND other = make("Notepad", "Sans titre - Bloc-notes");
  EXPECT_EQ(FindWindowA("OPUSAPP", nullptr), word);
  EXPECT_EQ(FindWindowA("opusapp", "Microsoft Word"), word);
  EXPECT_EQ(FindWindowA("OPUSAPP", "Inscriptions.doc - Microsoft Word"), 0);
  EXPECT_EQ(FindWindowA(nullptr, "Sans titre - Bloc-notes"), other);
  EXPECT_EQ(FindWindowA("Nothing", nullptr), 0);
  ws.setTitle(word, "Inscriptions.doc - Microsoft Word");
  EXPECT_EQ(FindWindowA("OPUSAPP", "Inscriptions.doc - Microsoft Word"), word);
  EXPECT_EQ(FindWindowA("OPUSAPP", ""), 0);  // an empty title matches only an empty title
}

TEST_F(User32, FindWindowSkipsChildWindowsAndFindWindowExWalksChildren) {
  HWND top = make("MSOBALLOON", "");
  HWND c1 = make("Button", "OK", 0, 0, true, top);
  HWND c2 = make("Button", "Annuler", 0, 0, true, top);
  EXPECT_EQ(FindWindowA("Button", nullptr), 0);
  // The newest child is on top, so it comes first.
  EXPECT_EQ(FindWindowExA(top, 0, nullptr, nullptr), c2);
  EXPECT_EQ(FindWindowExA(top, c2, nullptr, nullptr), c1);
  EXPECT_EQ(FindWindowExA(top, c1, nullptr, nullptr), 0);
  EXPECT_EQ(FindWindowExA(top, 0, "button", "ok"), c1);
  EXPECT_EQ(FindWindowExA(top, top, nullptr, nullptr), 0);  // childAfter is not a child
  EXPECT_EQ(FindWindowExA(0, 0, "msoballoon", nullptr), top);
  EXPECT_EQ(FindWindowExA(999999, 0, nullptr, nullptr), 0);
}

TEST_F(User32, ZOrderPutsNewAndActivatedWindowsOnTopAndOwnedWindowsAboveTheirOwner) {
  HWND word = make("OpusApp", "Microsoft Word");
  HWND dialog = make("bosa_sdm_msword", "Enregistrer sous", word, WS_EX_DLGMODALFRAME);
  HWND other = make("Notepad", "Bloc-notes");
  EXPECT_EQ(ws.zOrder(), (std::vector<HWND>{other, dialog, word}));
  EXPECT_EQ(above(word), (std::vector<HWND>{dialog, other}));

  // Activating the owner raises the whole group, the dialog staying above it.
  SetForegroundWindow(word);
  EXPECT_EQ(ws.zOrder(), (std::vector<HWND>{dialog, word, other}));
  EXPECT_EQ(above(word), (std::vector<HWND>{dialog}));
  EXPECT_EQ(GetWindow(dialog, GW_HWNDPREV), 0);
  EXPECT_EQ(GetWindow(word, GW_HWNDNEXT), other);
  EXPECT_EQ(GetWindow(word, GW_HWNDFIRST), dialog);
  EXPECT_EQ(GetWindow(word, GW_HWNDLAST), other);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), word);

  // A window owned by the dialog comes above the dialog; activating the notepad puts it above
  // the whole Word group.
  HWND inner = make("bosa_sdm_msword", "Options", dialog, WS_EX_DLGMODALFRAME);
  SetForegroundWindow(other);
  EXPECT_EQ(ws.zOrder(), (std::vector<HWND>{other, inner, dialog, word}));
  SetForegroundWindow(dialog);
  EXPECT_EQ(ws.zOrder(), (std::vector<HWND>{inner, dialog, word, other}));
  EXPECT_EQ(GetForegroundWindow(), dialog);
}

TEST_F(User32, GetParentGivesTheParentOfAChildAndTheOwnerOfAnOwnedWindow) {
  HWND word = make("OpusApp", "Microsoft Word");
  HWND dialog = make("Dlg", "Police", word, WS_EX_DLGMODALFRAME);
  HWND child = make("Button", "OK", 0, 0, true, dialog);
  HWND lone = make("Notepad", "x");
  EXPECT_EQ(GetParent(dialog), word);
  EXPECT_EQ(GetParent(child), dialog);
  EXPECT_EQ(GetParent(lone), 0);
  EXPECT_EQ(GetParent(word), 0);
  EXPECT_EQ(GetParent(123456), 0);
  EXPECT_EQ(GetWindow(dialog, GW_CHILD), child);
}

TEST_F(User32, TextAndClassNameCopyWithinTheLimitAndReturnTheLength) {
  HWND w = make("OpusApp", "Inscriptions.doc - Microsoft Word");
  char buf[256];
  std::fill(std::begin(buf), std::end(buf), 'a');
  EXPECT_EQ(GetWindowTextA(w, buf, 255), 33);
  EXPECT_STREQ(buf, "Inscriptions.doc - Microsoft Word");
  EXPECT_EQ(GetWindowTextA(w, buf, 6), 5);
  EXPECT_STREQ(buf, "Inscr");
  EXPECT_EQ(GetWindowTextA(w, buf, 0), 0);
  EXPECT_EQ(GetClassNameA(w, buf, 255), 7);
  EXPECT_STREQ(buf, "OpusApp");
  EXPECT_EQ(GetClassNameA(w, buf, 3), 2);
  // A character of several bytes is never cut in two.
  HWND fr = make("Dlg", "Modèle");
  EXPECT_EQ(GetWindowTextA(fr, buf, 5), 3);
  EXPECT_STREQ(buf, "Mod");
  EXPECT_EQ(GetWindowTextA(fr, buf, 6), 5);
  // A handle that names no window.
  HWND gone = make("X", "gone");
  ws.destroy(gone);
  EXPECT_EQ(GetClassNameA(gone, buf, 255), 0);
  EXPECT_EQ(GetWindowTextA(gone, buf, 255), 0);
  EXPECT_EQ(GetClassNameA(0, buf, 255), 0);
  EXPECT_EQ(IsWindow(gone), 0);
}

TEST_F(User32, StylesVisibilityAndShowStates) {
  HWND w = make("OpusApp", "Microsoft Word", 0, WS_EX_TOOLWINDOW, false);
  HWND child = make("Pane", "", 0, 0, true, w);
  EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), WS_EX_TOOLWINDOW);
  EXPECT_EQ(IsWindowVisible(w), 0);
  EXPECT_EQ(IsWindowVisible(child), 0);  // its parent is hidden
  EXPECT_EQ(ShowWindow(w, SW_SHOWMAXIMIZED), 0);
  EXPECT_EQ(IsWindowVisible(child), 1);
  EXPECT_EQ(IsZoomed(w), 1);
  EXPECT_EQ(ShowWindow(w, SW_SHOWMINIMIZED), 1);
  EXPECT_EQ(IsIconic(w), 1);
  EXPECT_EQ(IsZoomed(w), 0);
  EXPECT_NE(GetWindowLongA(w, GWL_STYLE) & WS_MINIMIZE, 0);
  ShowWindow(w, SW_RESTORE);
  EXPECT_EQ(IsIconic(w), 0);
  ShowWindow(w, SW_HIDE);
  EXPECT_EQ(IsWindowVisible(w), 0);
  EXPECT_EQ(GetWindowLongA(999, GWL_EXSTYLE), 0);
  EXPECT_EQ(ShowWindow(999, SW_SHOW), 0);
  EXPECT_EQ(IsIconic(999), 0);
}

TEST_F(User32, SendMessageIsSynchronousAndTheDefaultCloseDestroys) {
  HWND plain = make("X", "plain");
  HWND kid = make("Y", "kid", 0, 0, true, plain);
  HWND owned = make("Z", "owned", plain);
  SendMessageA(plain, WM_CLOSE, 0, 0);
  EXPECT_EQ(IsWindow(plain), 0);
  EXPECT_EQ(IsWindow(kid), 0);    // children go with their parent
  EXPECT_EQ(IsWindow(owned), 0);  // and owned windows with their owner

  HWND stubborn = make("X", "stubborn");
  std::vector<uint32_t> seen;
  ws.setHandler(stubborn, [&](HWND, uint32_t msg, uintptr_t, intptr_t) -> intptr_t {
    seen.push_back(msg);
    return 7;
  });
  EXPECT_EQ(SendMessageA(stubborn, WM_CLOSE, 0, 0), 7);
  EXPECT_EQ(seen, std::vector<uint32_t>{WM_CLOSE});
  EXPECT_EQ(IsWindow(stubborn), 1);
  EXPECT_EQ(SendMessageA(424242, WM_CLOSE, 0, 0), 0);
}

TEST_F(User32, EscapeGoesToTheForegroundWindowOrToTheDialogOfADisabledOne) {
  HWND word = make("OpusApp", "Microsoft Word");
  std::vector<HWND> got;
  auto record = [&](HWND h, uint32_t msg, uintptr_t key, intptr_t) -> intptr_t {
    if (msg == WM_KEYDOWN && key == VK_ESCAPE) got.push_back(h);
    return 0;
  };
  ws.setHandler(word, record);
  SetForegroundWindow(word);
  SendKeys("{ESC}", true);
  EXPECT_EQ(got, std::vector<HWND>{word});

  HWND dialog = make("Dlg", "Police", word, WS_EX_DLGMODALFRAME);
  ws.setHandler(dialog, record);
  ws.setEnabled(word, false);
  SetForegroundWindow(word);
  EXPECT_EQ(GetForegroundWindow(), dialog);
  SendKeys("{esc}", true);
  EXPECT_EQ(got, (std::vector<HWND>{word, dialog}));

  // The foreground falls back to the owner when the dialog goes.
  ws.setEnabled(word, true);
  ws.destroy(dialog);
  EXPECT_EQ(GetForegroundWindow(), word);
  EXPECT_EQ(SetForegroundWindow(dialog), 0);
}

TEST_F(User32, EndingAProcessDestroysItsWindows) {
  ProcessId p = ws.startProcess("WINWORD.EXE");
  WindowParams s;
  s.className = "OpusApp";
  s.process = p;
  HWND w = ws.create(s);
  HWND mine = make("Notepad", "x");
  EXPECT_EQ(ws.windowsOf(p), std::vector<HWND>{w});
  ws.endProcess(p);
  EXPECT_FALSE(ws.processAlive(p));
  EXPECT_EQ(IsWindow(w), 0);
  EXPECT_EQ(IsWindow(mine), 1);
}

TEST_F(User32, LockWindowUpdateHoldsOneWindowAtATime) {
  HWND a = make("A", "a");
  HWND b = make("B", "b");
  EXPECT_EQ(LockWindowUpdate(a), 1);
  EXPECT_EQ(LockWindowUpdate(a), 1);
  EXPECT_EQ(LockWindowUpdate(b), 0);
  EXPECT_EQ(ws.lockedWindow(), a);
  ws.destroy(a);
  EXPECT_EQ(ws.lockedWindow(), 0);  // a destroyed window releases the lock
  EXPECT_EQ(LockWindowUpdate(b), 1);
  EXPECT_EQ(LockWindowUpdate(0), 1);
  EXPECT_EQ(LockWindowUpdate(12345), 0);
}

TEST_F(User32, ListingGoesTopToBottomWithChildrenAfterTheirParent) {
  HWND word = make("OpusApp", "Microsoft Word");
  HWND balloon = make("MSOBALLOON", "", word);
  HWND kid = make("Button", "OK", 0, 0, true, balloon);
  auto list = ws.listing();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].hwnd, balloon);
  EXPECT_EQ(list[1].hwnd, kid);
  EXPECT_EQ(list[1].parent, balloon);
  EXPECT_EQ(list[2].hwnd, word);
  EXPECT_EQ(list[0].owner, word);
}

TEST_F(User32, MachinesDoNotShareWindows) {
  HWND w = make("OpusApp", "Microsoft Word");
  {
    platform::Machine other;
    EXPECT_EQ(FindWindowA("OpusApp", nullptr), 0);
  }
  EXPECT_EQ(FindWindowA("OpusApp", nullptr), w);
}

}  // namespace
