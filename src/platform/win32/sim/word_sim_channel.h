#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/user32.h"

// The side channel of the embedded Word for Windows (WINWORD.EXE): what a learner or an accident
// does to a running Word outside automation, asked of the Word's process without COM, so that it
// works while Word rejects automation calls (a modal dialog, the balloon or a menu is open).
//
// Each Word process keeps a message-only window of class kChannelClass; a request is a
// WM_COPYDATA message sent to it, and the Word answers with a WM_COPYDATA message sent back to
// the caller's reply window before it returns. Every function acts on the Word of process `pid`,
// or, for 0, on the Word started first among those running; it raises ole::Error: 91 when no
// Word runs (or none of that process), 462 when the Word's process ends before it answers, and
// the error the Word gives otherwise (its number and text).
namespace eword::channel {

inline constexpr const wchar_t* kChannelClass = L"K72058WordSimChannel";

using ProcessId = uint32_t;

// The Words running on this desktop (their process ids), the one started first first.
std::vector<ProcessId> running();

// Starts WINWORD.EXE as a learner does (the program registered as Word's local server): visible,
// maximised, in the foreground, with a blank document. Returns its main window once the Word
// answers on its channel.
win::HWND start();

// The main window ("OpusApp") of the Word; 0 when it has none.
win::HWND mainWindow(ProcessId pid = 0);
// A modal dialog of Word (WS_EX_DLGMODALFRAME) owned by the main window, or by Word's topmost open
// dialog when ownedByDialog.
win::HWND dialog(const std::string& title, bool ownedByDialog = false, ProcessId pid = 0);
// A floating toolbar owned by the main window.
win::HWND toolbar(const std::string& title, ProcessId pid = 0);
// A pulled-down menu; the Office balloon "MSOBALLOON" with its child windows.
win::HWND menu(ProcessId pid = 0);
win::HWND balloon(ProcessId pid = 0);
// The learner's ways out: Escape, the close button of what is on top, a click in the document.
// Each returns the window closed, 0 when it closed none.
win::HWND escape(ProcessId pid = 0);
win::HWND closeDialog(ProcessId pid = 0);
win::HWND click(ProcessId pid = 0);
void hide(ProcessId pid = 0);
void minimize(ProcessId pid = 0);
// Ends the Word's process at once, as the task manager does: no document is saved, nothing is
// revoked; returns once the process has ended.
void kill(ProcessId pid = 0);

// Injected failures, as eword::sim gives them (number 0: Word's default failure).
void failAfter(int64_t after, int32_t number = 0, ProcessId pid = 0);
void failMember(const std::string& member, int32_t times = 1, int32_t number = 0,
                ProcessId pid = 0);
// The process ends (for real) when the call after the next `after` calls arrives.
void killAfter(int64_t after, ProcessId pid = 0);
void clearFaults(ProcessId pid = 0);
int64_t callCount(ProcessId pid = 0);
void resetCallCount(ProcessId pid = 0);
// The learner's answer when Word asks (save changes? where to save?).
enum class Answer : int32_t { Save = 0, DontSave = 1, Cancel = 2 };
void answerPrompts(Answer answer, ProcessId pid = 0);

// One request as it travels: an operation and its named arguments; the reply's value (a window
// handle or a count). The functions above are made of it.
struct Request {
  std::string op;
  std::vector<std::pair<std::string, std::string>> args;
};
int64_t request(const Request& request, ProcessId pid = 0);

// The text form of requests and replies, for both ends: "key=value" lines, values escaped
// ("\n" and "\\"). A reply is "value=N", or "error=N" and "text=...".
std::string encode(const std::vector<std::pair<std::string, std::string>>& fields);
std::vector<std::pair<std::string, std::string>> decode(const std::string& text);

}  // namespace eword::channel
