#include "platform/windows/window_system.h"

#include <algorithm>

#include "platform/machine/machine.h"
#include "platform/windows/typed_keys.h"

namespace win {

WindowSystem::WindowSystem() = default;
WindowSystem::~WindowSystem() = default;

WindowSystem& WindowSystem::current() {
  return platform::Machine::current().service<WindowSystem>();
}

const WindowSystem::Window* WindowSystem::find(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowSystem::Window* WindowSystem::findMutable(HWND hwnd) {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<HWND>& WindowSystem::siblingsOf(HWND parent) {
  return children_[parent];
}

HWND WindowSystem::create(WindowParams params) {
  Window w;
  w.hwnd = nextHandle_;
  nextHandle_ += 4;
  w.className = std::move(params.className);
  w.title = std::move(params.title);
  w.visible = params.visible;
  w.exStyle = params.exStyle;
  w.parent = find(params.parent) ? params.parent : 0;
  // A child window has a parent and no owner; an owner must be a top-level window (a window
  // owned by a child is owned by the child's top-level window, as in Windows).
  w.owner = w.parent ? 0 : topLevelOf(params.owner);
  w.process = params.process;
  if (params.handler) w.handler = std::make_shared<MessageHandler>(std::move(params.handler));
  HWND h = w.hwnd;
  windows_.emplace(h, std::move(w));
  auto& sib = siblingsOf(windows_[h].parent);
  sib.insert(sib.begin(), h);
  return h;
}

bool WindowSystem::exists(HWND hwnd) const {
  return find(hwnd) != nullptr;
}

std::optional<WindowInfo> WindowSystem::info(HWND hwnd) const {
  const Window* w = find(hwnd);
  if (!w) return std::nullopt;
  return WindowInfo{w->hwnd,    w->className, w->title,  w->visible, w->iconic, w->maximized,
                    w->enabled, w->exStyle,   w->parent, w->owner,   w->process};
}

void WindowSystem::setTitle(HWND hwnd, std::string title) {
  if (auto* w = findMutable(hwnd)) w->title = std::move(title);
}
void WindowSystem::setVisible(HWND hwnd, bool visible) {
  if (auto* w = findMutable(hwnd)) w->visible = visible;
}
void WindowSystem::setIconic(HWND hwnd, bool iconic) {
  if (auto* w = findMutable(hwnd)) {
    w->iconic = iconic;
    if (iconic) w->maximized = false;
  }
}
void WindowSystem::setMaximized(HWND hwnd, bool maximized) {
  if (auto* w = findMutable(hwnd)) {
    w->maximized = maximized;
    if (maximized) w->iconic = false;
  }
}
void WindowSystem::setEnabled(HWND hwnd, bool enabled) {
  if (auto* w = findMutable(hwnd)) w->enabled = enabled;
}
void WindowSystem::setHandler(HWND hwnd, MessageHandler handler) {
  if (auto* w = findMutable(hwnd))
    w->handler = handler ? std::make_shared<MessageHandler>(std::move(handler)) : nullptr;
}

bool WindowSystem::visibleOnScreen(HWND hwnd) const {
  for (const Window* w = find(hwnd); w; w = find(w->parent))
    if (!w->visible) return false;
  return find(hwnd) != nullptr;
}

std::vector<HWND> WindowSystem::zOrder(HWND parent) const {
  auto it = children_.find(parent);
  return it == children_.end() ? std::vector<HWND>{} : it->second;
}

HWND WindowSystem::topLevelOf(HWND hwnd) const {
  const Window* w = find(hwnd);
  while (w && w->parent) w = find(w->parent);
  return w ? w->hwnd : 0;
}

HWND WindowSystem::rootOwner(HWND hwnd) const {
  const Window* w = find(topLevelOf(hwnd));
  while (w && w->owner) w = find(w->owner);
  return w ? w->hwnd : 0;
}

void WindowSystem::bringToTop(HWND hwnd) {
  const Window* w = find(hwnd);
  if (!w) return;
  auto& sib = siblingsOf(w->parent);
  if (w->parent) {
    sib.erase(std::find(sib.begin(), sib.end(), hwnd));
    sib.insert(sib.begin(), hwnd);
    return;
  }
  // Owned-by test over the owner chain.
  auto ownedBy = [&](HWND x, HWND top) {
    for (const Window* v = find(x); v; v = find(v->owner))
      if (v->hwnd == top) return true;
    return false;
  };
  HWND root = rootOwner(hwnd);
  std::vector<HWND> raised, group, rest;
  for (HWND x : sib) {
    if (ownedBy(x, hwnd))
      raised.push_back(x);  // the window and what it owns, their order kept
    else if (ownedBy(x, root))
      group.push_back(x);
    else
      rest.push_back(x);
  }
  sib.clear();
  sib.insert(sib.end(), raised.begin(), raised.end());
  sib.insert(sib.end(), group.begin(), group.end());
  sib.insert(sib.end(), rest.begin(), rest.end());
}

HWND WindowSystem::enabledPopupOf(HWND hwnd) const {
  // The highest enabled window owned (directly or not) by hwnd, or hwnd when it is enabled
  // or owns none.
  const Window* w = find(hwnd);
  if (!w || w->enabled) return hwnd;
  for (HWND x : zOrder(0)) {
    const Window* v = find(x);
    if (!v || !v->enabled || !v->visible || x == hwnd) continue;
    for (const Window* o = find(v->owner); o; o = find(o->owner))
      if (o->hwnd == hwnd) return x;
  }
  return hwnd;
}

bool WindowSystem::setForeground(HWND hwnd) {
  HWND top = topLevelOf(hwnd);
  if (!top) return false;
  HWND target = enabledPopupOf(top);
  bringToTop(target);
  foreground_ = target;
  return true;
}

intptr_t WindowSystem::send(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  const Window* w = find(hwnd);
  if (!w) return 0;
  if (auto h = w->handler) return (*h)(hwnd, msg, wParam, lParam);  // the copy keeps it alive
  if (msg == WM_CLOSE) destroy(hwnd);
  return 0;
}

void WindowSystem::typeKeys(std::string_view keys) {
  auto press = [&](uint32_t msg, uintptr_t code) {
    // A disabled window hands its keys to its open dialog.
    if (HWND f = enabledPopupOf(foreground_); f && exists(f)) send(f, msg, code, 0);
  };
  forEachTypedKey(keys, press);
}

ProcessId WindowSystem::startProcess(std::string name) {
  ProcessId pid = nextProcess_;
  nextProcess_ += 4;
  processes_.emplace(pid, std::move(name));
  return pid;
}

void WindowSystem::endProcess(ProcessId pid) {
  processes_.erase(pid);
  for (HWND h : windowsOf(pid)) destroy(h);
}

bool WindowSystem::processAlive(ProcessId pid) const {
  return processes_.count(pid) != 0;
}

std::vector<HWND> WindowSystem::windowsOf(ProcessId pid) const {
  std::vector<HWND> out;
  for (const auto& [h, w] : windows_)
    if (w.process == pid) out.push_back(h);
  return out;
}

bool WindowSystem::lockUpdate(HWND hwnd) {
  if (hwnd == 0) {
    locked_ = 0;
    return true;
  }
  if (!exists(hwnd) || (locked_ && locked_ != hwnd)) return false;
  locked_ = hwnd;
  return true;
}

void WindowSystem::destroy(HWND hwnd) {
  const Window* w = find(hwnd);
  if (!w) return;
  HWND owner = w->owner;
  // Owned windows and children go first, as Windows destroys them.
  std::vector<HWND> dependants;
  for (const auto& [h, v] : windows_)
    if (v.owner == hwnd || v.parent == hwnd) dependants.push_back(h);
  for (HWND d : dependants) destroy(d);
  dropWindow(hwnd);
  afterRemoval(hwnd, owner);
}

void WindowSystem::dropWindow(HWND hwnd) {
  const Window* w = find(hwnd);
  if (!w) return;
  auto& sib = siblingsOf(w->parent);
  sib.erase(std::remove(sib.begin(), sib.end(), hwnd), sib.end());
  children_.erase(hwnd);
  windows_.erase(hwnd);
}

void WindowSystem::afterRemoval(HWND gone, HWND owner) {
  if (locked_ == gone) locked_ = 0;
  if (foreground_ != gone) return;
  // The activation goes back to the owner, else to the highest visible top-level window.
  foreground_ = 0;
  if (owner && exists(owner)) {
    foreground_ = enabledPopupOf(owner);
    return;
  }
  for (HWND x : zOrder(0))
    if (const Window* v = find(x); v && v->visible) {
      foreground_ = x;
      return;
    }
}

std::vector<WindowInfo> WindowSystem::listing() const {
  std::vector<WindowInfo> out;
  std::function<void(HWND)> walk = [&](HWND parent) {
    for (HWND h : zOrder(parent)) {
      out.push_back(*info(h));
      walk(h);
    }
  };
  walk(0);
  return out;
}

}  // namespace win
