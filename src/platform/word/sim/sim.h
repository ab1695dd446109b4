#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/unknown.h"
#include "platform/word/app/word_instance.h"

// What a learner or an accident does to an embedded Word, outside automation: for tests and
// for the host tool's `sim` statements. Everything acts on the machine in force.
namespace eword::sim {

// A Word the learner started: visible, maximised, in the foreground, with a blank document.
std::shared_ptr<WordInstance> start();
// The Word behind an object reference of the embedded Word (its Application or any object
// obtained from it); null for an object of anything else.
std::shared_ptr<WordInstance> instanceOf(const ole::ComPtr<ole::IDispatch>& object);
// The Word started first among those running; null when none runs.
std::shared_ptr<WordInstance> firstRunning();

// A modal dialog of Word (visible, titled, WS_EX_DLGMODALFRAME), owned by the main window or
// by Word's topmost open dialog. Escape or WM_CLOSE closes it (and what it owns). While it is
// open the main window is disabled and Word rejects automation calls.
enum class Owner { Main, Dialog };
win::HWND dialog(WordInstance& word, std::string title, Owner owner = Owner::Main);
// A floating toolbar: owned by the main window, visible, titled, no dialog frame.
win::HWND toolbar(WordInstance& word, std::string title);
// A window of another program with the given extended style, owned by Word's main window or by
// nothing. It never blocks Word; WM_CLOSE closes it.
win::HWND window(WordInstance& word, std::string title, int32_t exStyle, bool ownedByMain);
// A pulled-down menu: Word rejects automation calls until Escape reaches its main window.
win::HWND menu(WordInstance& word);
// The Office balloon: a top-level "MSOBALLOON" window owned by the main window, with child
// windows, some of them with children of their own. It blocks Word as a dialog does.
win::HWND balloon(WordInstance& word);
// The learner's ways out of what blocks Word. Each acts once, as one key press or one click:
// - escape: Escape pressed in Word: it closes the dialog (or balloon) on top, else a pulled-down
//   menu; returns the window closed (0 when there was nothing to close);
// - closeDialog: the dialog, balloon or menu on top closed with its close button (WM_CLOSE);
//   returns it (0 when none is open);
// - click: a click in the document: it closes a pulled-down menu and brings Word to the
//   front; while a modal dialog is open the document does not take the click (the main window
//   is disabled) and nothing changes. Returns the menu closed (0 when none). The selection
//   stays as it is (the click's place in the text is not modelled).
win::HWND escape(WordInstance& word);
win::HWND closeDialog(WordInstance& word);
win::HWND click(WordInstance& word);
void hide(WordInstance& word);
void minimize(WordInstance& word);
// Ends Word's process: its windows vanish, its documents are lost, every later call on any of
// its objects raises 462.
void kill(WordInstance& word);

// The call after the next `after` automation calls fails with `number` (once).
void failAfter(WordInstance& word, int64_t after, int32_t number = WordInstance::kDefaultFailure);
// The next `times` calls of the member fail with `number`.
void failMember(WordInstance& word, std::string member, int32_t times = 1,
                int32_t number = WordInstance::kDefaultFailure);
// Word's process ends when the call after the next `after` calls arrives; that call raises 462.
void killAfter(WordInstance& word, int64_t after);
void clearFaults(WordInstance& word);
// The automation calls that reached Word (for fault sweeps).
int64_t callCount(WordInstance& word);
void resetCallCount(WordInstance& word);
// The learner's answer when Word asks (save changes? where to save?). Default: Cancel.
void answerPrompts(WordInstance& word, PromptAnswer answer);

// Removes Word's registration (starting Word then fails with 429) and puts it back.
void uninstall();
void install();

// The top-level windows, top to bottom. `parent` is what GetParent answers (the owner of an
// owned window).
struct WindowRow {
  win::HWND hwnd = 0;
  std::string className;
  std::string title;
  bool visible = false;
  int32_t exStyle = 0;
  win::HWND owner = 0;
  win::HWND parent = 0;
};
std::vector<WindowRow> windows();

}  // namespace eword::sim
