#include "platform/windows/user32.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/unicode/unicode.h"
#include "platform/windows/copy_text.h"
#include "platform/windows/files.h"
#include "platform/windows/window_system.h"

namespace win {

namespace {

WindowSystem& ws() {
  return WindowSystem::current();
}

bool matches(const WindowSystem::Window& w, const char* className, const char* title) {
  // Class and title both compare without regard to case, as the window manager compares them.
  if (className && !text::equalsNoCase(text::utf16(w.className), text::utf16(className)))
    return false;
  if (title && !text::equalsNoCase(text::utf16(w.title), text::utf16(title))) return false;
  return true;
}

HWND sibling(const std::vector<HWND>& z, HWND hwnd, int step) {
  for (size_t i = 0; i < z.size(); ++i) {
    if (z[i] != hwnd) continue;
    long j = static_cast<long>(i) + step;
    return j >= 0 && j < static_cast<long>(z.size()) ? z[static_cast<size_t>(j)] : 0;
  }
  return 0;
}

}  // namespace

HWND FindWindowA(const char* className, const char* title) {
  return FindWindowExA(0, 0, className, title);
}

HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* title) {
  auto& s = ws();
  if (parent && !s.exists(parent)) return 0;
  auto z = s.zOrder(parent);
  size_t from = 0;
  if (childAfter) {
    auto it = std::find(z.begin(), z.end(), childAfter);
    if (it == z.end()) return 0;  // not a child of parent
    from = static_cast<size_t>(it - z.begin()) + 1;
  }
  for (size_t i = from; i < z.size(); ++i)
    if (const auto* w = s.find(z[i]); w && matches(*w, className, title)) return z[i];
  return 0;
}

HWND GetWindow(HWND hwnd, uint32_t cmd) {
  auto& s = ws();
  const auto* w = s.find(hwnd);
  if (!w) return 0;
  switch (cmd) {
    case GW_HWNDFIRST: {
      auto z = s.zOrder(w->parent);
      return z.empty() ? 0 : z.front();
    }
    case GW_HWNDLAST: {
      auto z = s.zOrder(w->parent);
      return z.empty() ? 0 : z.back();
    }
    case GW_HWNDNEXT:
      return sibling(s.zOrder(w->parent), hwnd, +1);
    case GW_HWNDPREV:
      return sibling(s.zOrder(w->parent), hwnd, -1);
    case GW_OWNER:
      return w->owner;
    case GW_CHILD: {
      auto z = s.zOrder(hwnd);
      return z.empty() ? 0 : z.front();
    }
    default:
      return 0;
  }
}

int GetWindowTextA(HWND hwnd, char* buffer, int maxCount) {
  const auto* w = ws().find(hwnd);
  if (!w) {
    if (buffer && maxCount > 0) buffer[0] = '\0';
    return 0;
  }
  return copyText(w->title, buffer, maxCount);
}

int GetClassNameA(HWND hwnd, char* buffer, int maxCount) {
  const auto* w = ws().find(hwnd);
  if (!w) return 0;
  return copyText(w->className, buffer, maxCount);
}

int32_t GetWindowLongA(HWND hwnd, int index) {
  const auto* w = ws().find(hwnd);
  if (!w) return 0;
  if (index == GWL_EXSTYLE) return w->exStyle;
  if (index == GWL_STYLE) {
    int32_t style = 0;
    if (w->parent) style |= WS_CHILD;
    if (w->visible) style |= WS_VISIBLE;
    if (w->iconic) style |= WS_MINIMIZE;
    if (w->maximized) style |= WS_MAXIMIZE;
    if (!w->enabled) style |= WS_DISABLED;
    return style;
  }
  return 0;
}

HWND GetParent(HWND hwnd) {
  const auto* w = ws().find(hwnd);
  if (!w) return 0;
  return w->parent ? w->parent : w->owner;
}

int IsWindow(HWND hwnd) {
  return ws().exists(hwnd) ? 1 : 0;
}
int IsWindowVisible(HWND hwnd) {
  return ws().visibleOnScreen(hwnd) ? 1 : 0;
}
int IsIconic(HWND hwnd) {
  const auto* w = ws().find(hwnd);
  return w && w->iconic ? 1 : 0;
}
int IsZoomed(HWND hwnd) {
  const auto* w = ws().find(hwnd);
  return w && w->maximized ? 1 : 0;
}

int ShowWindow(HWND hwnd, int cmdShow) {
  auto& s = ws();
  const auto* w = s.find(hwnd);
  if (!w) return 0;
  int wasVisible = w->visible ? 1 : 0;
  switch (cmdShow) {
    case SW_HIDE:
      s.setVisible(hwnd, false);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      s.setVisible(hwnd, true);
      s.setIconic(hwnd, false);
      s.setMaximized(hwnd, false);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      s.setVisible(hwnd, true);
      s.setIconic(hwnd, true);
      break;
    case SW_SHOWMAXIMIZED:
      s.setVisible(hwnd, true);
      s.setMaximized(hwnd, true);
      break;
    default:  // SW_SHOW and the other "show" commands
      s.setVisible(hwnd, true);
      break;
  }
  return wasVisible;
}

int SetForegroundWindow(HWND hwnd) {
  return ws().setForeground(hwnd) ? 1 : 0;
}
HWND GetForegroundWindow() {
  return ws().foreground();
}

intptr_t SendMessageA(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return ws().send(hwnd, msg, wParam, lParam);
}

int LockWindowUpdate(HWND hwnd) {
  return ws().lockUpdate(hwnd) ? 1 : 0;
}

void SendKeys(const char* keys, bool) {
  // Every key is handled synchronously by the foreground window's owner, so the keys have
  // always been processed on return.
  if (keys) ws().typeKeys(keys);
}

int MakeSureDirectoryPathExists(const char* path) {
  if (!path) return 0;
  std::string native = nativePath(text::utf16(path));
  // Only the folders up to the last separator: a final name without one is a file's.
  auto cut = native.find_last_of('/');
  if (cut == std::string::npos) return 1;
  std::string folder = native.substr(0, cut);
  if (folder.empty()) return 1;  // the root
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return 0;
  return std::filesystem::is_directory(folder, ec) ? 1 : 0;
}

}  // namespace win
