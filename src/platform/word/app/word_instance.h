#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/unknown.h"
#include "platform/automation/variant.h"
#include "platform/windows/window_system.h"
#include "platform/word/open_document.h"
#include "platform/word/word_access.h"
#include "platform/word/word_errors.h"

namespace eword {

class Application;

// What Word does when it would ask the learner a question (save changes?, where to save?):
// the answer the learner gives. Cancel makes the call fail with 4198, as Word does.
enum class PromptAnswer { Save, DontSave, Cancel };

// A command bar as Word keeps it.
struct CommandBarState {
  std::u16string name;       // the English name: "Standard"
  std::u16string nameLocal;  // the name in this Word's language: "Mise en forme"
  bool enabled = true;
  bool visible = true;
  int32_t position = 1;  // msoBarTop
};

// An add-in (a global template) in Word's list.
struct AddInState {
  std::u16string name;  // file name
  std::u16string path;  // folder, without the final separator
  bool installed = true;
  bool deleted = false;
};

// One running embedded Word: its process, Application object, documents, windows, options,
// command bars and add-ins, and what a learner or an accident did to it (sim/).
// The application room owns this class and may add to it; the members below are what the
// content rooms (text and tables, shapes) rely on.
class WordInstance : public std::enable_shared_from_this<WordInstance> {
 public:
  WordInstance();
  ~WordInstance();
  WordInstance(const WordInstance&) = delete;
  WordInstance& operator=(const WordInstance&) = delete;

  // Starts a new Word process on the machine in force: its main window (hidden, as a Word
  // started through automation is), its registration as the running Word. The instance runs
  // until it quits or its process is ended.
  static std::shared_ptr<WordInstance> start();
  // The Words running on the machine in force, oldest first.
  static std::vector<std::shared_ptr<WordInstance>> running();

  // Before every automation call (see word_object.h): raises 462 once the process has ended,
  // rejects calls while a modal dialog or menu is open, fires injected failures; counts calls.
  void checkCall(std::string_view member);
  bool alive() const;

  // The documents, in Documents order, and the active one (null when none is open).
  const std::vector<std::shared_ptr<OpenDocument>>& documents() const;
  std::shared_ptr<OpenDocument> activeDocument() const;

  // View of the active window: what Range.Text shows for fields.
  bool showFieldCodes() const;

  // The selection: a story of a document and positions in it.
  using Selection = TextSelection;
  const Selection& selection() const;
  void select(const std::shared_ptr<OpenDocument>& doc, int story, int32_t start, int32_t end);
  // The last selection in a main text (where SeekView 0 comes back to).
  const Selection& bodySelection() const;

  // Options.MeasurementUnit (1 centimetres by default in this French Word).
  int32_t measurementUnit() const;

  // ---- the application (what the automation objects of app/ read and change)
  // The Application object; the same object as long as anyone holds it.
  ole::ComPtr<ole::IDispatch> application();
  win::ProcessId process() const;
  win::HWND mainWindow() const;  // 0 once the process has ended
  bool visible() const;
  void setVisible(bool visible);
  int32_t windowState() const;  // wdWindowState: 0 normal, 1 maximised, 2 minimised
  void setWindowState(int32_t state);
  bool displayStatusBar = true;
  BorderDefaults defaultBorder;  // Options.DefaultBorderLineStyle, ...LineWidth, ...Color
  bool showStartupDialog = true;

  // Documents. Raises Word's errors: 5174 (no such file), 5792 (not a document), ...
  // A template or document protected by a password opens only with it: a wrong or missing
  // password raises WordError::WrongPassword (this Word has no prompt; a missing one fails as a
  // cancelled prompt does).
  std::shared_ptr<OpenDocument> addDocument(const ole::Variant& templateName);
  std::shared_ptr<OpenDocument> openDocument(
      std::u16string_view fileName, const ole::Variant& password = ole::Variant::missing());
  // SaveChanges: -1 save, 0 discard, -2 (or omitted) ask when there are changes.
  void closeDocument(const std::shared_ptr<OpenDocument>& doc, int32_t saveChanges);
  void saveDocument(const std::shared_ptr<OpenDocument>& doc);
  void saveDocumentAs(const std::shared_ptr<OpenDocument>& doc, std::u16string_view fileName,
                      const ole::Variant& password);
  void activate(const std::shared_ptr<OpenDocument>& doc);
  // Quit: closes the documents (SaveChanges as for Close), then ends the process.
  void quit(int32_t saveChanges);
  // Ends the process at once: windows gone, documents lost, every later call raises 462.
  void kill();

  // Options.
  std::u16string defaultFilePath(int32_t which) const;
  void setDefaultFilePath(int32_t which, std::u16string path);
  void changeFileOpenDirectory(std::u16string_view path);
  void setMeasurementUnit(int32_t unit);
  // The folder of a file name given without one: Word's current folder.
  std::u16string resolve(std::u16string_view fileName) const;

  // Command bars and add-ins.
  std::vector<CommandBarState>& commandBars();
  // Index of the bar of that name (English or local, without regard to case), or -1.
  int findCommandBar(std::u16string_view name) const;
  bool displayTooltips = true;
  std::vector<std::shared_ptr<AddInState>>& addIns();
  std::shared_ptr<AddInState> addAddIn(std::u16string_view fileName, bool install);
  void deleteAddIn(const std::shared_ptr<AddInState>& addIn);

  // ---- what a learner or an accident does (sim/)
  PromptAnswer promptAnswer = PromptAnswer::Cancel;
  // A modal dialog of Word, owned by the main window or by another of its dialogs.
  win::HWND openDialog(std::string title, win::HWND owner);
  // A window of Word owned by the main window, with no dialog frame (a floating toolbar).
  win::HWND openToolbar(std::string title);
  // A window of another program, with the given extended style, owned by owner (0: none).
  win::HWND openForeignWindow(std::string title, int32_t exStyle, win::HWND owner);
  win::HWND openMenu();
  win::HWND openBalloon();
  // True while a modal dialog, the balloon or a menu of Word is open.
  bool blocked() const;
  // The modal dialog or balloon of Word on top of the others, which has the keyboard (0 when
  // none is open), and the pulled-down menu (0 when none).
  win::HWND topDialog() const;
  win::HWND openMenuWindow() const;
  // The next call after `after` more calls fails with `number`.
  void failAfter(int64_t after, int32_t number);
  // The next `times` calls of the member (name without regard to case) fail with `number`.
  void failMember(std::string member, int32_t times, int32_t number);
  // The process ends when the call after `after` more calls arrives (that call raises 462).
  void killAfter(int64_t after);
  void clearFaults();
  // Automation calls that reached this Word (rejected and failed ones included).
  int64_t callCount() const;
  void resetCallCount();

  // The error Word gives while it is blocked: the call is rejected by the callee.
  static constexpr int32_t kCallRejected = static_cast<int32_t>(0x80010001u);
  // The error an injected failure gives when no number is named.
  static constexpr int32_t kDefaultFailure = number(WordError::CommandFailed);

 private:
  friend class Application;
  void applicationGone(Application* app);
  struct State;
  std::unique_ptr<State> state_;

  intptr_t onMainWindowMessage(uint32_t msg, uintptr_t wParam);
  intptr_t onBlockerMessage(win::HWND hwnd, uint32_t msg, uintptr_t wParam);
  void closeBlocker(win::HWND hwnd);
  void refreshEnabled();
  void updateTitle();
  void endProcess(bool revoke);
  bool confirmClose(const std::shared_ptr<OpenDocument>& doc, int32_t saveChanges);
  void writeDocument(const std::shared_ptr<OpenDocument>& doc, const std::u16string& fullName);
  void forget(const std::shared_ptr<OpenDocument>& doc);
  win::HWND makeWindow(win::WindowParams params, bool blocking);
};

// The embedded Word's class: ProgID "Word.Application.11", CLSID of Word's Application.
extern const ole::Guid CLSID_WordApplication;
inline constexpr const char* kWordProgId = "Word.Application.11";
inline constexpr const char* kWordLocalServer = "WINWORD.EXE";

// Registers Word on the machine in force (class entry in the machine, local server installed):
// CreateObject and GetObject then reach it. Uninstalling makes starting Word fail with 429;
// running instances go on.
void installWord();
void uninstallWord();
bool wordInstalled();

}  // namespace eword
