#include "platform/word/sim/sim.h"

#include "platform/windows/user32.h"
#include "platform/windows/window_system.h"
#include "platform/word/word_object.h"

namespace eword::sim {

std::shared_ptr<WordInstance> start() {
  auto word = WordInstance::start();
  word->setVisible(true);
  word->setWindowState(1);
  word->addDocument(ole::Variant::missing());
  win::WindowSystem::current().setForeground(word->mainWindow());
  return word;
}

std::shared_ptr<WordInstance> instanceOf(const ole::ComPtr<ole::IDispatch>& object) {
  if (!object) return nullptr;
  auto* mine = dynamic_cast<WordObjectBase*>(object.get());
  return mine ? mine->wordPtr() : nullptr;
}

std::shared_ptr<WordInstance> firstRunning() {
  auto all = WordInstance::running();
  return all.empty() ? nullptr : all.front();
}

win::HWND dialog(WordInstance& word, std::string title, Owner owner) {
  win::HWND o = word.mainWindow();
  if (owner == Owner::Dialog) {
    // The topmost open dialog of this Word.
    for (win::HWND h : win::WindowSystem::current().zOrder(0)) {
      auto i = win::WindowSystem::current().info(h);
      if (i && i->process == word.process() && (i->exStyle & win::WS_EX_DLGMODALFRAME)) {
        o = h;
        break;
      }
    }
  }
  return word.openDialog(std::move(title), o);
}

win::HWND toolbar(WordInstance& word, std::string title) {
  return word.openToolbar(std::move(title));
}

win::HWND window(WordInstance& word, std::string title, int32_t exStyle, bool ownedByMain) {
  return word.openForeignWindow(std::move(title), exStyle, ownedByMain ? word.mainWindow() : 0);
}

win::HWND menu(WordInstance& word) {
  return word.openMenu();
}
win::HWND balloon(WordInstance& word) {
  return word.openBalloon();
}
win::HWND escape(WordInstance& word) {
  if (!word.alive()) return 0;
  win::HWND target = word.topDialog();
  win::HWND closed = target ? target : word.openMenuWindow();
  // A menu is pulled down from the main window, which keeps the keyboard.
  win::SendMessageA(target ? target : word.mainWindow(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
  return closed && !win::WindowSystem::current().exists(closed) ? closed : 0;
}

win::HWND closeDialog(WordInstance& word) {
  if (!word.alive()) return 0;
  win::HWND target = word.topDialog();
  if (!target) target = word.openMenuWindow();
  if (!target) return 0;
  win::SendMessageA(target, win::WM_CLOSE, 0, 0);
  return win::WindowSystem::current().exists(target) ? 0 : target;
}

win::HWND click(WordInstance& word) {
  if (!word.alive() || word.topDialog()) return 0;
  win::HWND menu = word.openMenuWindow();
  if (menu) win::SendMessageA(word.mainWindow(), win::WM_KEYDOWN, win::VK_ESCAPE, 0);
  win::WindowSystem::current().setForeground(word.mainWindow());
  return menu && !win::WindowSystem::current().exists(menu) ? menu : 0;
}

void hide(WordInstance& word) {
  word.setVisible(false);
}
void minimize(WordInstance& word) {
  if (word.alive()) word.setWindowState(2);
}
void kill(WordInstance& word) {
  word.kill();
}

void failAfter(WordInstance& word, int64_t after, int32_t number) {
  word.failAfter(after, number);
}
void failMember(WordInstance& word, std::string member, int32_t times, int32_t number) {
  word.failMember(std::move(member), times, number);
}
void killAfter(WordInstance& word, int64_t after) {
  word.killAfter(after);
}
void clearFaults(WordInstance& word) {
  word.clearFaults();
}
int64_t callCount(WordInstance& word) {
  return word.callCount();
}
void resetCallCount(WordInstance& word) {
  word.resetCallCount();
}
void answerPrompts(WordInstance& word, PromptAnswer answer) {
  word.promptAnswer = answer;
}

void uninstall() {
  uninstallWord();
}
void install() {
  installWord();
}

std::vector<WindowRow> windows() {
  auto& ws = win::WindowSystem::current();
  std::vector<WindowRow> out;
  for (win::HWND h : ws.zOrder(0)) {
    auto i = ws.info(h);
    if (!i) continue;
    out.push_back({h, i->className, i->title, i->visible, i->exStyle, i->owner, win::GetParent(h)});
  }
  return out;
}

}  // namespace eword::sim
