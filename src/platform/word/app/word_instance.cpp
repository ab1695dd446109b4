#include "platform/word/app/word_instance.h"

#include <algorithm>
#include <filesystem>

#include "platform/automation/activation.h"
#include "platform/automation/error.h"
#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"
#include "platform/word/app/application.h"
#include "platform/word/app/word_home.h"
#include "platform/word/format/document_file.h"
#include "platform/word/format/office_crypto.h"
#include "platform/word/model/document.h"
#include "platform/word/word_object.h"

namespace eword {

const ole::Guid CLSID_WordApplication = ole::Guid::of("{000209FF-0000-0000-C000-000000000046}");

namespace {

// The Words running on the machine.
struct WordProcesses {
  std::vector<std::shared_ptr<WordInstance>> running;
};

// What Word keeps of its user's settings from one run to the next (written when Word quits;
// a Word whose process is ended keeps nothing of that run).
struct WordProfile {
  bool stored = false;
  int32_t measurementUnit = 1;
  std::map<int32_t, std::u16string> paths;
  bool displayTooltips = true;
  std::vector<CommandBarState> bars;
};

constexpr const char* kDialogClass = "bosa_sdm_Microsoft Office Word 11.0";
constexpr const char* kToolbarClass = "MsoCommandBar";
constexpr const char* kMenuClass = "MsoCommandBarPopup";
constexpr const char* kBalloonClass = "MSOBALLOON";
constexpr const char* kForeignDialogClass = "#32770";

std::vector<CommandBarState> defaultBars() {
  // English name, French name, enabled, visible, position (msoBarTop 1, right 2, bottom 3,
  // floating 4), as a French Word 2003 starts the first time.
  return {
      {u"Menu Bar", u"Barre de menus", true, true, 1},
      {u"Standard", u"Standard", true, true, 1},
      {u"Formatting", u"Mise en forme", true, true, 1},
      {u"Task Pane", u"Volet Office", true, true, 2},
      {u"Drawing", u"Dessin", true, false, 3},
      {u"Tables and Borders", u"Tableaux et bordures", true, false, 4},
      {u"Picture", u"Image", true, false, 4},
      {u"WordArt", u"WordArt", true, false, 4},
      {u"Reviewing", u"Révision", true, false, 1},
      {u"Header and Footer", u"En-tête et pied de page", true, false, 4},
      {u"Visual Basic", u"Visual Basic", true, false, 4},
      {u"Control Toolbox", u"Boîte à outils Contrôles", true, false, 4},
      {u"Forms", u"Formulaires", true, false, 4},
      {u"Outlining", u"Mode Plan", true, false, 1},
  };
}

std::u16string stripSeparators(std::u16string p) {
  while (p.size() > 1 && (p.back() == u'/' || p.back() == u'\\')) p.pop_back();
  return p;
}

std::u16string normalPath(std::u16string_view p) {
  return text::utf16(std::filesystem::path(win::nativePath(p)).lexically_normal().string());
}

// Splits a full name into folder (without the final separator) and file name.
std::pair<std::u16string, std::u16string> splitName(const std::u16string& full) {
  auto cut = full.find_last_of(u"/\\");
  if (cut == std::u16string::npos) return {u"", full};
  std::u16string folder = full.substr(0, cut);
  if (folder.empty()) folder = u"/";
  return {folder, full.substr(cut + 1)};
}

std::u16string joinPath(const std::u16string& folder, std::u16string_view name) {
  if (folder.empty()) return std::u16string(name);
  if (folder.back() == u'/') return folder + std::u16string(name);
  return folder + u"/" + std::u16string(name);
}

[[noreturn]] void raiseWrongPassword() {
  raiseWordError(WordError::WrongPassword);
}

}  // namespace

struct WordInstance::State {
  win::ProcessId pid = 0;
  win::HWND main = 0;
  bool alive = false;
  Application* app = nullptr;
  std::vector<std::shared_ptr<OpenDocument>> docs;   // Documents order: newest first
  std::vector<std::weak_ptr<OpenDocument>> history;  // activations, the active one last
  std::shared_ptr<OpenDocument> active;
  Selection selection;
  Selection bodySelection;  // where the selection was in the body before a header was opened
  std::map<const OpenDocument*, std::u16string> held;  // the files Word holds open
  int newDocuments = 0;
  int32_t measurementUnit = 1;
  std::map<int32_t, std::u16string> paths;
  std::u16string currentFolder;
  std::vector<CommandBarState> bars;
  std::vector<std::shared_ptr<AddInState>> addIns;
  std::vector<win::HWND> blockers;  // modal dialogs and the balloon
  win::HWND menu = 0;
  int64_t calls = 0;
  std::optional<int64_t> failAt;
  int32_t failNumber = kDefaultFailure;
  std::string failMemberName;
  int32_t failMemberTimes = 0;
  int32_t failMemberNumber = kDefaultFailure;
  std::optional<int64_t> killAt;
};

WordInstance::WordInstance() : state_(std::make_unique<State>()) {}
WordInstance::~WordInstance() = default;

std::shared_ptr<WordInstance> WordInstance::start() {
  auto word = std::make_shared<WordInstance>();
  State& s = *word->state_;
  auto& ws = win::WindowSystem::current();
  s.pid = ws.startProcess(kWordLocalServer);
  s.alive = true;

  auto& home = WordHome::current();
  auto& profile = platform::Machine::current().service<WordProfile>();
  if (profile.stored) {
    s.measurementUnit = profile.measurementUnit;
    s.paths = profile.paths;
    word->displayTooltips = profile.displayTooltips;
    s.bars = profile.bars;
  } else {
    s.paths[0] = home.documents();
    s.paths[2] = home.userTemplates();
    s.bars = defaultBars();
  }
  s.currentFolder = s.paths[0];

  std::weak_ptr<WordInstance> weak = word;
  win::WindowParams params;
  params.className = "OpusApp";
  params.title = "Microsoft Word";
  params.visible = false;  // a Word started through automation shows itself when asked
  params.process = s.pid;
  params.handler = [weak](win::HWND, uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
    if (auto self = weak.lock()) return self->onMainWindowMessage(msg, wParam);
    return 0;
  };
  s.main = ws.create(std::move(params));

  platform::Machine::current().service<WordProcesses>().running.push_back(word);
  ole::registerActiveObject(CLSID_WordApplication, word->application());
  return word;
}

std::vector<std::shared_ptr<WordInstance>> WordInstance::running() {
  return platform::Machine::current().service<WordProcesses>().running;
}

// ---------------------------------------------------------------- the call gate

void gateCall(WordInstance& word, std::string_view member) {
  word.checkCall(member);
}

void WordInstance::checkCall(std::string_view member) {
  State& s = *state_;
  if (!s.alive) throw ole::Error(ole::vb::ServerUnavailable);
  ++s.calls;
  if (s.killAt && s.calls > *s.killAt) {
    s.killAt.reset();
    kill();
    throw ole::Error(ole::vb::ServerUnavailable);
  }
  if (blocked())
    throw ole::Error(kCallRejected, u"", ole::hresultDescription(ole::RPC_E_CALL_REJECTED));
  if (s.failAt && s.calls > *s.failAt) {
    s.failAt.reset();
    raiseWordError(s.failNumber);
  }
  if (s.failMemberTimes > 0 && text::equalsNoCaseAscii(member, s.failMemberName)) {
    --s.failMemberTimes;
    raiseWordError(s.failMemberNumber);
  }
}

bool WordInstance::alive() const {
  return state_->alive;
}

int64_t WordInstance::callCount() const {
  return state_->calls;
}
void WordInstance::resetCallCount() {
  state_->calls = 0;
}

void WordInstance::failAfter(int64_t after, int32_t number) {
  state_->failAt = state_->calls + std::max<int64_t>(after, 0);
  state_->failNumber = number ? number : kDefaultFailure;
}

void WordInstance::failMember(std::string member, int32_t times, int32_t number) {
  state_->failMemberName = std::move(member);
  state_->failMemberTimes = times;
  state_->failMemberNumber = number ? number : kDefaultFailure;
}

void WordInstance::killAfter(int64_t after) {
  state_->killAt = state_->calls + std::max<int64_t>(after, 0);
}

void WordInstance::clearFaults() {
  state_->failAt.reset();
  state_->failMemberTimes = 0;
  state_->killAt.reset();
}

// ---------------------------------------------------------------- the application

ole::ComPtr<ole::IDispatch> WordInstance::application() {
  if (!state_->app) {
    auto app = ole::make<Application>(shared_from_this());
    state_->app = app.get();
    return ole::ComPtr<ole::IDispatch>(app);
  }
  return state_->app->ref();
}

void WordInstance::applicationGone(Application* app) {
  if (state_->app == app) state_->app = nullptr;
}

win::ProcessId WordInstance::process() const {
  return state_->pid;
}
win::HWND WordInstance::mainWindow() const {
  return state_->alive ? state_->main : 0;
}

bool WordInstance::visible() const {
  auto i = win::WindowSystem::current().info(mainWindow());
  return i && i->visible;
}

void WordInstance::setVisible(bool v) {
  auto& ws = win::WindowSystem::current();
  ws.setVisible(mainWindow(), v);
  if (v) ws.bringToTop(mainWindow());
}

int32_t WordInstance::windowState() const {
  auto i = win::WindowSystem::current().info(mainWindow());
  if (!i) return 0;
  return i->iconic ? 2 : i->maximized ? 1 : 0;
}

void WordInstance::setWindowState(int32_t state) {
  auto& ws = win::WindowSystem::current();
  switch (state) {
    case 0:
      ws.setIconic(mainWindow(), false);
      ws.setMaximized(mainWindow(), false);
      break;
    case 1:
      ws.setMaximized(mainWindow(), true);
      break;
    case 2:
      ws.setIconic(mainWindow(), true);
      break;
    default:
      raiseWordError(WordError::OutOfRange);
  }
}

// ---------------------------------------------------------------- documents

const std::vector<std::shared_ptr<OpenDocument>>& WordInstance::documents() const {
  return state_->docs;
}

std::shared_ptr<OpenDocument> WordInstance::activeDocument() const {
  return state_->active;
}

bool WordInstance::showFieldCodes() const {
  return state_->active && state_->active->window.showFieldCodes;
}

const WordInstance::Selection& WordInstance::selection() const {
  return state_->selection;
}

void WordInstance::select(const std::shared_ptr<OpenDocument>& doc, int story, int32_t start,
                          int32_t end) {
  state_->selection = Selection{doc, story, start, end};
  if (story == 0) {
    state_->bodySelection = state_->selection;
    if (doc) doc->window.seekView = 0;  // a selection in the body shows the body
  }
}

const TextSelection& selectionOf(const WordInstance& word) {
  return word.selection();
}

BorderDefaults& defaultBorderOf(WordInstance& word) {
  return word.defaultBorder;
}

bool showsFieldCodes(const WordInstance& word) {
  return word.showFieldCodes();
}

const WordInstance::Selection& WordInstance::bodySelection() const {
  return state_->bodySelection;
}

int32_t WordInstance::measurementUnit() const {
  return state_->measurementUnit;
}

void WordInstance::setMeasurementUnit(int32_t unit) {
  if (unit < 0 || unit > 4) raiseWordError(WordError::OutOfRange);
  state_->measurementUnit = unit;
}

std::u16string WordInstance::resolve(std::u16string_view fileName) const {
  if (win::isAbsolutePath(fileName)) return normalPath(fileName);
  return normalPath(joinPath(state_->currentFolder, fileName));
}

void WordInstance::updateTitle() {
  std::string title = "Microsoft Word";
  if (state_->active) title = text::utf8(state_->active->name) + " - Microsoft Word";
  win::WindowSystem::current().setTitle(mainWindow(), title);
}

void WordInstance::activate(const std::shared_ptr<OpenDocument>& doc) {
  doc->requireOpen();
  State& s = *state_;
  s.active = doc;
  s.history.push_back(doc);
  if (s.selection.document.lock() != doc) select(doc, 0, 0, 0);
  updateTitle();
}

std::shared_ptr<OpenDocument> WordInstance::addDocument(const ole::Variant& templateName) {
  State& s = *state_;
  std::unique_ptr<model::Document> content;
  std::u16string attached = u"Normal.dot";
  std::u16string tpl =
      templateName.isMissing() || templateName.isEmpty() ? u"" : templateName.toString();
  if (!tpl.empty()) {
    // A template named without a folder is looked for among the user's templates.
    std::u16string full = tpl.find_first_of(u"/\\") == std::u16string::npos
                              ? normalPath(joinPath(defaultFilePath(2), tpl))
                              : resolve(tpl);
    if (!win::fileExists(full)) raiseWordError(WordError::FileNotFound);
    // Word asks for the password of a protected template; nobody answers here. So the new
    // document, which takes the other settings of its template, never has a password.
    try {
      content = format::loadDocument(win::nativePath(full));
    } catch (const format::EncryptionError&) {
      raiseWrongPassword();  // encrypted: the only kind loadDocument lets through
    }
    if (content->settings().password) raiseWrongPassword();
    attached = splitName(full).second;
  } else {
    content = std::make_unique<model::Document>();
  }
  auto doc = std::make_shared<OpenDocument>(weak_from_this(), std::move(content));
  doc->name = u"Document" + text::utf16(std::to_string(++s.newDocuments));
  doc->attachedTemplate = attached;
  s.docs.insert(s.docs.begin(), doc);
  activate(doc);
  return doc;
}

std::shared_ptr<OpenDocument> WordInstance::openDocument(std::u16string_view fileName,
                                                         const ole::Variant& password) {
  State& s = *state_;
  if (fileName.empty()) raiseWordError(WordError::FileNotFound);
  std::u16string full = resolve(fileName);
  for (auto& d : s.docs)
    if (d->fullName == full) {
      activate(d);  // an open document is brought forward, not opened twice
      return d;
    }
  if (!win::fileExists(full)) raiseWordError(WordError::FileNotFound);
  // Without PasswordDocument Word would ask; here that is a prompt cancelled.
  const bool given = !password.isMissing() && !password.isEmpty() && !password.isNull();
  const std::u16string offered = given ? password.toString() : std::u16string();
  std::unique_ptr<model::Document> content;
  try {
    content = format::loadDocument(
        win::nativePath(full), given ? std::optional<std::u16string_view>(offered) : std::nullopt);
  } catch (const format::EncryptionError&) {
    raiseWrongPassword();  // the password does not decrypt the file, or none was given
  }
  // A file that was decrypted was opened by its password: no second check.
  const bool decrypted = content->settings().packageKey != nullptr;
  auto doc = std::make_shared<OpenDocument>(weak_from_this(), std::move(content));
  if (doc->hasPassword() && !decrypted) {
    if (!given || !doc->opensWith(offered)) raiseWrongPassword();
    // A protected document of the earlier JSON format has no key yet: the next save encrypts it.
    auto& key = doc->model().settings().packageKey;
    if (!key)
      key = std::make_shared<const format::PackageKey>(format::PackageKey::forPassword(offered));
  }
  doc->fullName = full;
  std::tie(doc->path, doc->name) = splitName(full);
  win::holdFile(full);
  s.held[doc.get()] = full;
  s.docs.insert(s.docs.begin(), doc);
  activate(doc);
  return doc;
}

void WordInstance::writeDocument(const std::shared_ptr<OpenDocument>& doc,
                                 const std::u16string& fullName) {
  format::saveDocument(doc->model(), win::nativePath(fullName));
  doc->setSaved(true);
}

void WordInstance::saveDocument(const std::shared_ptr<OpenDocument>& doc) {
  doc->requireOpen();
  if (doc->fullName.empty()) {
    // Word asks where to save a document that has no file yet.
    if (promptAnswer != PromptAnswer::Save) raiseWordError(WordError::CommandFailed);
    saveDocumentAs(doc, joinPath(defaultFilePath(0), doc->name + u".doc"), ole::Variant::missing());
    return;
  }
  if (!doc->saved()) writeDocument(doc, doc->fullName);
}

void WordInstance::saveDocumentAs(const std::shared_ptr<OpenDocument>& doc,
                                  std::u16string_view fileName, const ole::Variant& password) {
  doc->requireOpen();
  State& s = *state_;
  std::u16string given(fileName);
  if (given.empty()) given = doc->name;
  std::u16string full = resolve(given);
  auto [folder, name] = splitName(full);
  if (name.empty()) raiseWordError(WordError::BadDocumentName);
  if (name.find(u'.') == std::u16string::npos) {
    name += u".doc";
    full = joinPath(folder, name);
  }
  for (auto& d : s.docs)
    if (d != doc && d->fullName == full) raiseWordError(WordError::DocumentNameInUse);
  // A Password argument goes into the file written; a save that fails keeps the old one.
  auto& kept = doc->model().settings();
  std::optional<model::PasswordHash> before = kept.password;
  std::shared_ptr<const format::PackageKey> keyBefore = kept.packageKey;
  try {
    if (!password.isMissing()) doc->setPassword(password.toString());
    writeDocument(doc, full);
  } catch (...) {
    kept.password = std::move(before);
    kept.packageKey = std::move(keyBefore);
    throw;
  }
  if (auto it = s.held.find(doc.get()); it != s.held.end()) {
    win::releaseFile(it->second);
    s.held.erase(it);
  }
  win::holdFile(full);
  s.held[doc.get()] = full;
  doc->fullName = full;
  doc->path = folder;
  doc->name = name;
  updateTitle();
}

bool WordInstance::confirmClose(const std::shared_ptr<OpenDocument>& doc, int32_t saveChanges) {
  switch (saveChanges) {
    case 0:  // wdDoNotSaveChanges
      return true;
    case -1:  // wdSaveChanges
      if (!doc->saved() || doc->fullName.empty()) saveDocument(doc);
      return true;
    case -2:  // wdPromptToSaveChanges: only a changed document asks
      if (doc->saved()) return true;
      if (promptAnswer == PromptAnswer::Cancel) raiseWordError(WordError::CommandFailed);
      if (promptAnswer == PromptAnswer::Save) saveDocument(doc);
      return true;
    default:
      raiseWordError(WordError::OutOfRange);
  }
}

void WordInstance::forget(const std::shared_ptr<OpenDocument>& closing) {
  State& s = *state_;
  // Our own reference: the caller's may be an element of the list taken apart below (Quit
  // passes docs.front()), which would then name the next document once this one is removed.
  const std::shared_ptr<OpenDocument> doc = closing;
  s.docs.erase(std::remove(s.docs.begin(), s.docs.end(), doc), s.docs.end());
  if (auto it = s.held.find(doc.get()); it != s.held.end()) {
    win::releaseFile(it->second);
    s.held.erase(it);
  }
  doc->markClosed();
  std::erase_if(s.history, [&](const std::weak_ptr<OpenDocument>& w) {
    auto d = w.lock();
    return !d || d == doc;
  });
  if (s.active == doc) {
    s.active = nullptr;
    // The document active before it becomes active again.
    if (!s.history.empty()) s.active = s.history.back().lock();
    if (!s.active && !s.docs.empty()) s.active = s.docs.front();
  }
  if (s.selection.document.lock() == doc || s.selection.document.expired()) {
    if (s.active)
      select(s.active, 0, 0, 0);
    else
      s.selection = Selection{};
  }
  updateTitle();
}

void WordInstance::closeDocument(const std::shared_ptr<OpenDocument>& closing,
                                 int32_t saveChanges) {
  const std::shared_ptr<OpenDocument> doc = closing;  // see forget()
  doc->requireOpen();
  confirmClose(doc, saveChanges);
  forget(doc);
}

void WordInstance::quit(int32_t saveChanges) {
  auto self = shared_from_this();
  // Every document is closed first; a cancelled question leaves Word running.
  while (!state_->docs.empty()) {
    std::shared_ptr<OpenDocument> front = state_->docs.front();
    closeDocument(front, saveChanges);
  }
  auto& profile = platform::Machine::current().service<WordProfile>();
  profile.stored = true;
  profile.measurementUnit = state_->measurementUnit;
  profile.paths = state_->paths;
  profile.displayTooltips = displayTooltips;
  profile.bars = state_->bars;
  endProcess(true);
}

void WordInstance::kill() {
  endProcess(true);
}

void WordInstance::endProcess(bool revoke) {
  auto self = shared_from_this();
  State& s = *state_;
  if (!s.alive) return;
  s.alive = false;
  for (auto& [doc, file] : s.held) win::releaseFile(file);
  s.held.clear();
  for (auto& a : s.addIns)
    if (a->installed && !a->deleted) win::releaseFile(joinPath(a->path, a->name));
  for (auto& d : s.docs) d->markClosed();
  s.docs.clear();
  s.history.clear();
  s.active = nullptr;
  s.selection = Selection{};
  s.blockers.clear();
  s.menu = 0;
  win::WindowSystem::current().endProcess(s.pid);
  if (revoke && s.app) ole::revokeActiveObject(CLSID_WordApplication, s.app->ref().get());
  auto& list = platform::Machine::current().service<WordProcesses>().running;
  list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

// ---------------------------------------------------------------- options

std::u16string WordInstance::defaultFilePath(int32_t which) const {
  const State& s = *state_;
  switch (which) {
    case 14:  // wdCurrentFolderPath
      return s.currentFolder;
    case 0:
    case 2: {
      auto it = s.paths.find(which);
      return it == s.paths.end() ? u"" : it->second;
    }
    case 1:  // pictures: beside the documents
      return joinPath(defaultFilePath(0), u"Mes images");
    case 5:   // AutoRecover files
    case 13:  // temporary files
      return text::utf16(std::filesystem::temp_directory_path().string());
    case 8:  // startup
      return WordHome::current().startup();
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 19: {
      auto it = s.paths.find(which);
      return it == s.paths.end() ? u"" : it->second;
    }
    default:
      raiseWordError(WordError::OutOfRange);
  }
}

void WordInstance::setDefaultFilePath(int32_t which, std::u16string path) {
  if (which == 14) {
    changeFileOpenDirectory(path);
    return;
  }
  defaultFilePath(which);  // raises for a value that names no folder
  state_->paths[which] = stripSeparators(std::move(path));
}

void WordInstance::changeFileOpenDirectory(std::u16string_view path) {
  if (!win::folderExists(path)) raiseWordError(WordError::BadDocumentName);
  state_->currentFolder = stripSeparators(std::u16string(path));
}

// ---------------------------------------------------------------- command bars and add-ins

std::vector<CommandBarState>& WordInstance::commandBars() {
  return state_->bars;
}

int WordInstance::findCommandBar(std::u16string_view name) const {
  const auto& bars = state_->bars;
  for (size_t i = 0; i < bars.size(); ++i)
    if (text::equalsNoCase(bars[i].name, name) || text::equalsNoCase(bars[i].nameLocal, name))
      return static_cast<int>(i);
  return -1;
}

std::vector<std::shared_ptr<AddInState>>& WordInstance::addIns() {
  return state_->addIns;
}

std::shared_ptr<AddInState> WordInstance::addAddIn(std::u16string_view fileName, bool install) {
  std::u16string full = std::u16string(fileName).find_first_of(u"/\\") == std::u16string::npos
                            ? normalPath(joinPath(defaultFilePath(2), fileName))
                            : resolve(fileName);
  if (!win::fileExists(full)) raiseWordError(WordError::FileNotFound);
  auto [folder, name] = splitName(full);
  for (auto& a : state_->addIns)
    if (!a->deleted && a->path == folder && a->name == name) return a;
  auto a = std::make_shared<AddInState>(AddInState{name, folder, install, false});
  if (install) win::holdFile(full);
  state_->addIns.push_back(a);
  return a;
}

void WordInstance::deleteAddIn(const std::shared_ptr<AddInState>& addIn) {
  const std::shared_ptr<AddInState> a = addIn;  // the caller's may live in the list
  if (a->deleted) return;
  if (a->installed) win::releaseFile(joinPath(a->path, a->name));
  a->deleted = true;
  auto& list = state_->addIns;
  list.erase(std::remove(list.begin(), list.end(), a), list.end());
}

// ---------------------------------------------------------------- windows of the learner

win::HWND WordInstance::makeWindow(win::WindowParams params, bool blocking) {
  auto& ws = win::WindowSystem::current();
  if (blocking) {
    std::weak_ptr<WordInstance> weak = weak_from_this();
    params.handler = [weak](win::HWND h, uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
      if (auto self = weak.lock()) return self->onBlockerMessage(h, msg, wParam);
      return 0;
    };
  }
  win::HWND h = ws.create(std::move(params));
  if (blocking) {
    state_->blockers.push_back(h);
    refreshEnabled();
    ws.setForeground(h);
  }
  return h;
}

win::HWND WordInstance::openDialog(std::string title, win::HWND owner) {
  if (!alive()) return 0;
  win::WindowParams params;
  params.className = kDialogClass;
  params.title = std::move(title);
  params.exStyle = win::WS_EX_DLGMODALFRAME;
  params.owner = owner ? owner : mainWindow();
  params.process = state_->pid;
  return makeWindow(std::move(params), true);
}

win::HWND WordInstance::openToolbar(std::string title) {
  if (!alive()) return 0;
  win::WindowParams params;
  params.className = kToolbarClass;
  params.title = std::move(title);
  params.exStyle = win::WS_EX_TOOLWINDOW;
  params.owner = mainWindow();
  params.process = state_->pid;
  return makeWindow(std::move(params), false);
}

win::HWND WordInstance::openForeignWindow(std::string title, int32_t exStyle, win::HWND owner) {
  win::WindowParams params;
  params.className = kForeignDialogClass;
  params.title = std::move(title);
  params.exStyle = exStyle;
  params.owner = owner;
  return win::WindowSystem::current().create(std::move(params));
}

win::HWND WordInstance::openMenu() {
  if (!alive()) return 0;
  auto& ws = win::WindowSystem::current();
  if (state_->menu && ws.exists(state_->menu)) return state_->menu;
  win::WindowParams params;
  params.className = kMenuClass;
  params.exStyle = win::WS_EX_TOOLWINDOW;
  params.owner = mainWindow();
  params.process = state_->pid;
  std::weak_ptr<WordInstance> weak = weak_from_this();
  params.handler = [weak](win::HWND h, uint32_t msg, uintptr_t wParam, intptr_t) -> intptr_t {
    if (auto self = weak.lock()) return self->onBlockerMessage(h, msg, wParam);
    return 0;
  };
  state_->menu = ws.create(std::move(params));
  // The menu is pulled down from the main window, which keeps the keyboard.
  ws.setForeground(mainWindow());
  return state_->menu;
}

win::HWND WordInstance::openBalloon() {
  if (!alive()) return 0;
  auto& ws = win::WindowSystem::current();
  win::WindowParams params;
  params.className = kBalloonClass;
  params.owner = mainWindow();
  params.process = state_->pid;
  win::HWND balloon = makeWindow(std::move(params), true);
  auto child = [&](win::HWND parent, const char* cls, const char* title) {
    win::WindowParams c;
    c.className = cls;
    c.title = title;
    c.parent = parent;
    c.process = state_->pid;
    return ws.create(std::move(c));
  };
  win::HWND text = child(balloon, "MsoBalloonText", "");
  child(text, "Static", "Que voulez-vous faire ?");
  win::HWND options = child(balloon, "MsoBalloonOptions", "");
  child(options, "Button", "Obtenir de l'aide sur Word");
  child(options, "Button", "Afficher les conseils");
  child(balloon, "Button", "OK");
  return balloon;
}

bool WordInstance::blocked() const {
  if (!state_->menu && state_->blockers.empty()) return false;  // the common case, on every call
  auto& ws = win::WindowSystem::current();
  if (state_->menu && ws.exists(state_->menu)) return true;
  for (win::HWND h : state_->blockers)
    if (ws.exists(h)) return true;
  return false;
}

win::HWND WordInstance::topDialog() const {
  if (state_->blockers.empty()) return 0;
  auto& ws = win::WindowSystem::current();
  for (win::HWND h : ws.zOrder(0))
    if (std::find(state_->blockers.begin(), state_->blockers.end(), h) != state_->blockers.end())
      return h;
  return 0;
}

win::HWND WordInstance::openMenuWindow() const {
  auto& ws = win::WindowSystem::current();
  return state_->menu && ws.exists(state_->menu) ? state_->menu : 0;
}

void WordInstance::refreshEnabled() {
  auto& ws = win::WindowSystem::current();
  auto& b = state_->blockers;
  b.erase(std::remove_if(b.begin(), b.end(), [&](win::HWND h) { return !ws.exists(h); }), b.end());
  // A Word window is disabled while a modal window of Word that it owns is open.
  std::vector<win::HWND> mine{mainWindow()};
  mine.insert(mine.end(), b.begin(), b.end());
  for (win::HWND w : mine) {
    bool owns = std::any_of(b.begin(), b.end(), [&](win::HWND d) {
      auto i = ws.info(d);
      return i && i->owner == w;
    });
    ws.setEnabled(w, !owns);
  }
}

void WordInstance::closeBlocker(win::HWND hwnd) {
  auto self = shared_from_this();
  auto& ws = win::WindowSystem::current();
  ws.destroy(hwnd);
  if (state_->menu == hwnd) state_->menu = 0;
  refreshEnabled();
}

intptr_t WordInstance::onBlockerMessage(win::HWND hwnd, uint32_t msg, uintptr_t wParam) {
  if (msg == win::WM_CLOSE || (msg == win::WM_KEYDOWN && wParam == win::VK_ESCAPE))
    closeBlocker(hwnd);
  return 0;
}

intptr_t WordInstance::onMainWindowMessage(uint32_t msg, uintptr_t wParam) {
  auto self = shared_from_this();
  auto& ws = win::WindowSystem::current();
  if (msg == win::WM_KEYDOWN && wParam == win::VK_ESCAPE) {
    // Escape closes a pulled-down menu.
    if (state_->menu && ws.exists(state_->menu)) closeBlocker(state_->menu);
    return 0;
  }
  if (msg == win::WM_CLOSE) {
    if (blocked()) return 0;  // a disabled window does not close
    try {
      quit(-2);  // the learner closes Word: changed documents ask first
    } catch (const ole::Error&) {
      // the learner cancelled: Word stays
    }
  }
  return 0;
}

// ---------------------------------------------------------------- registration

void installWord() {
  ole::installLocalServer(kWordLocalServer,
                          [](const ole::Guid&) { return WordInstance::start()->application(); });
  ole::ClassEntry entry;
  entry.clsid = CLSID_WordApplication;
  entry.progId = kWordProgId;
  entry.localServer = kWordLocalServer;
  ole::ClassRegistry::current().registerClass(entry, /*persist=*/false);
}

void uninstallWord() {
  ole::ClassRegistry::current().unregisterClass(CLSID_WordApplication);
  ole::uninstallLocalServer(kWordLocalServer);
}

bool wordInstalled() {
  return ole::ClassRegistry::current().findProgId(kWordProgId).has_value();
}

}  // namespace eword
