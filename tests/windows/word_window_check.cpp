// The embedded Word's window system on user32 (src/platform/win32/word/window_system.cpp) and the
// text form of the side channel's messages, checked on the system. Prints a line per failed check
// and exits with 1 when any failed.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/scratch_folders.h"
#include "platform/unicode/unicode.h"
#include "platform/win32/sim/word_sim_channel.h"
#include "platform/windows/window_system.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAIL %s\n", what);
    ++failures;
  }
}

::HWND sys(win::HWND h) {
  return reinterpret_cast<::HWND>(static_cast<intptr_t>(h));
}

void windows() {
  auto& ws = win::WindowSystem::current();
  const auto pid = static_cast<win::ProcessId>(::GetCurrentProcessId());
  check(ws.startProcess("WINWORD.EXE") == pid, "the Word's process is this process");

  std::vector<uint32_t> received;
  win::WindowParams mainParams;
  mainParams.className = "OpusApp";
  mainParams.title = "Microsoft Word";
  mainParams.visible = false;
  mainParams.process = pid;
  mainParams.handler = [&](win::HWND, uint32_t msg, uintptr_t, intptr_t) -> intptr_t {
    received.push_back(msg);
    return 7;
  };
  win::HWND main = ws.create(mainParams);
  check(::FindWindowA("OpusApp", "Microsoft Word") == sys(main),
        "FindWindow finds the main window");
  auto mi = ws.info(main);
  check(mi && mi->className == "OpusApp" && !mi->visible && mi->process == pid,
        "the main window: its class, hidden, of this process");

  // Messages sent to the window reach its handler; the system's own go to the default handling.
  check(::SendMessageW(sys(main), WM_CLOSE, 0, 0) == 7 && ws.exists(main),
        "WM_CLOSE reaches the handler, which keeps the window");
  check(::SendMessageW(sys(main), WM_KEYDOWN, VK_ESCAPE, 0) == 7, "keys reach the handler");
  check(received == std::vector<uint32_t>{WM_CLOSE, WM_KEYDOWN}, "only those messages reach it");

  // A hidden window minimised stays hidden; shown, it is still minimised.
  ws.setIconic(main, true);
  mi = ws.info(main);
  check(mi && mi->iconic && !mi->visible, "minimised while hidden: still hidden");
  ws.setVisible(main, true);
  check(::IsIconic(sys(main)) && ::IsWindowVisible(sys(main)), "shown: minimised and visible");
  ws.setMaximized(main, true);
  mi = ws.info(main);
  check(mi && mi->maximized && !mi->iconic, "maximised");
  ws.setTitle(main, "Inscriptions.doc - Microsoft Word");
  check(ws.info(main)->title == "Inscriptions.doc - Microsoft Word", "the title");

  // An owned modal dialog, and the owner disabled.
  win::WindowParams dialogParams;
  dialogParams.className = "bosa_sdm_Microsoft Office Word 11.0";
  dialogParams.title = "Police";
  dialogParams.exStyle = WS_EX_DLGMODALFRAME;
  dialogParams.owner = main;
  dialogParams.process = pid;
  win::HWND dialog = ws.create(dialogParams);
  ws.setEnabled(main, false);
  auto di = ws.info(dialog);
  check(di && di->owner == main && di->parent == 0 && di->visible &&
            (di->exStyle & WS_EX_DLGMODALFRAME),
        "the dialog: owned by the main window, visible, with the modal frame");
  check(::GetWindow(sys(dialog), GW_OWNER) == sys(main), "GetWindow(GW_OWNER) names the owner");
  check(!ws.info(main)->enabled && !::IsWindowEnabled(sys(main)), "the owner is disabled");
  ws.setForeground(main);
  check(ws.foreground() == dialog, "activating the disabled owner activates its dialog");

  // A window without a handler closes on WM_CLOSE and ignores keys.
  check(::SendMessageW(sys(dialog), WM_KEYDOWN, VK_ESCAPE, 0) == 0 && ws.exists(dialog),
        "keys to a window without a handler are ignored");
  ::SendMessageW(sys(dialog), WM_CLOSE, 0, 0);
  check(!ws.exists(dialog) && !ws.info(dialog), "WM_CLOSE destroys a window without a handler");
  ws.setEnabled(main, true);

  // The balloon and its child windows, system classes among them.
  win::WindowParams balloonParams;
  balloonParams.className = "MSOBALLOON";
  balloonParams.owner = main;
  balloonParams.process = pid;
  win::HWND balloon = ws.create(balloonParams);
  auto child = [&](win::HWND parent, const char* cls, const char* title) {
    win::WindowParams c;
    c.className = cls;
    c.title = title;
    c.parent = parent;
    c.process = pid;
    return ws.create(c);
  };
  win::HWND text = child(balloon, "MsoBalloonText", "");
  win::HWND label = child(text, "Static", "Que voulez-vous faire ?");
  win::HWND ok = child(balloon, "Button", "OK");
  auto li = ws.info(label);
  check(li && li->parent == text && li->owner == 0 && li->className == "Static" &&
            li->title == "Que voulez-vous faire ?",
        "a child of a child: its parent, no owner, the system's class, its title");
  auto kids = ws.zOrder(balloon);
  check(kids.size() == 2 && ws.info(ok)->parent == balloon, "the balloon's children");
  check(::FindWindowExA(sys(balloon), nullptr, "Button", "OK") == sys(ok),
        "FindWindowEx finds the balloon's button");

  // A window of another program's class (#32770) closes on WM_CLOSE.
  win::WindowParams foreign;
  foreign.className = "#32770";
  foreign.title = "Autre programme";
  foreign.owner = main;
  win::HWND other = ws.create(foreign);
  check(ws.info(other) && ws.info(other)->className == "#32770", "a dialog of the system's class");
  ::SendMessageW(sys(other), WM_CLOSE, 0, 0);
  check(!ws.exists(other), "WM_CLOSE closes it");

  // Destroying the owner destroys what it owns and their children.
  ws.destroy(main);
  check(!ws.exists(main) && !ws.exists(balloon) && !ws.exists(label),
        "the owner's end takes its windows with it");
  check(ws.windowsOf(pid).empty(), "no window of the process is left");
}

void channelText() {
  struct Case {
    std::vector<std::pair<std::string, std::string>> fields;
  };
  const Case cases[] = {
      {{{"op", "dialog"}, {"title", "Police"}}},
      {{{"title", "two\nlines"}, {"path", "C:\\Mes documents\\"}}},
      {{{"empty", ""}, {"equals", "a=b"}}},
      {{{"text", "Modèles \\n"}}},
  };
  for (const Case& c : cases)
    check(eword::channel::decode(eword::channel::encode(c.fields)) == c.fields,
          ("the channel's text round trip: " + c.fields.front().second).c_str());
}

// Scratch folders left by a process that was ended at once (a killed Word) go with the next
// process's first folder of that prefix; those of running processes, and one being made, stay.
void scratchFolders() {
  wchar_t tmp[MAX_PATH + 1] = {};
  std::wstring base(tmp, ::GetTempPathW(MAX_PATH + 1, tmp));
  base += L"k72058-check-";
  auto exists = [](const std::wstring& p) {
    return ::GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES;
  };
  auto folderWithFile = [](const std::wstring& p) {
    ::CreateDirectoryW(p.c_str(), nullptr);
    ::CloseHandle(::CreateFileW((p + L"\\Normal.dot").c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, 0, nullptr));
  };
  const std::wstring left = base + L"left00", running = base + L"runnin", making = base + L"making";
  folderWithFile(left);
  ::CloseHandle(::CreateFileW((left + L".lock").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              0, nullptr));
  folderWithFile(running);
  HANDLE held = ::CreateFileW((running + L".lock").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
  folderWithFile(making);

  std::string made = platform::makeScratchFolder("k72058-check-");
  const std::u16string made16 = text::utf16(made);
  const std::wstring madeW(made16.begin(), made16.end());
  check(!made.empty() && exists(madeW) && exists(madeW + L".lock") &&
            !::DeleteFileW((madeW + L".lock").c_str()),
        "a scratch folder is made with its lock file held");
  check(!exists(left) && !exists(left + L".lock"),
        "a folder whose lock file nobody holds is removed with what it holds");
  check(exists(running) && exists(running + L".lock") && exists(making),
        "a folder whose lock is held, or that has none yet, stays");
  platform::removeScratchFolder(made);
  check(!exists(madeW) && !exists(madeW + L".lock"), "a folder removed takes its lock file along");

  ::CloseHandle(held);
  for (const std::wstring& f : {running, making}) {
    ::DeleteFileW((f + L"\\Normal.dot").c_str());
    ::RemoveDirectoryW(f.c_str());
  }
  ::DeleteFileW((running + L".lock").c_str());
}

}  // namespace

int main() {
  platform::Machine machine;
  windows();
  channelText();
  scratchFolders();
  std::printf("%s\n", failures ? "word_window_check: failures" : "word_window_check: ok");
  return failures ? 1 : 0;
}
