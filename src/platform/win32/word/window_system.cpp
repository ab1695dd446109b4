// The window system of the embedded Word on Windows: its windows are user32 windows of the Word's
// process, made on its thread, and the messages that reach them (sent by this process or by
// another one) are handed to the Word's handlers by one window procedure. The process of every
// window is the current process; ending it ends the process's message loop.
#include "platform/windows/window_system.h"

#include <map>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/unicode/unicode.h"
#include "platform/win32/word/process_end.h"
#include "platform/windows/typed_keys.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>
// After windows.h.
#include "platform/win32/window_handles.h"

namespace win {

namespace {

std::wstring wide(const std::string& utf8) {
  std::u16string s = text::utf16(utf8);
  return std::wstring(s.begin(), s.end());
}

std::string narrow(const wchar_t* w, int n) {
  if (n <= 0) return {};
  return text::utf8(std::u16string_view(reinterpret_cast<const char16_t*>(w), size_t(n)));
}

// The window system whose windows this process shows (one per process).
WindowSystem* gSystem = nullptr;
// What runs first when this process's Word ends its process.
std::function<void()> gOnOwnEnd;
// The procedure a system class (Button, Static, #32770) had before the Word's took its place.
std::map<::HWND, WNDPROC> gSystemProcs;

// The messages the Word's handlers take; the rest is the system's default handling.
bool forHandler(UINT msg) {
  return msg == WM_CLOSE || msg == WM_KEYDOWN || msg == WM_CHAR;
}

LRESULT CALLBACK windowProc(::HWND h, UINT msg, WPARAM w, LPARAM l);

LRESULT defaultHandling(::HWND h, UINT msg, WPARAM w, LPARAM l) {
  auto it = gSystemProcs.find(h);
  if (it != gSystemProcs.end()) return ::CallWindowProcW(it->second, h, msg, w, l);
  return ::DefWindowProcW(h, msg, w, l);
}

LRESULT CALLBACK windowProc(::HWND h, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_NCDESTROY) {
    LRESULT r = defaultHandling(h, msg, w, l);
    gSystemProcs.erase(h);
    if (gSystem) gSystem->setHandler(ours(h), nullptr);
    return r;
  }
  if (gSystem && forHandler(msg)) {
    if (const WindowSystem::Window* win = gSystem->find(ours(h))) {
      if (auto handler = win->handler)  // the copy keeps it alive while it runs
        return (*handler)(ours(h), msg, static_cast<uintptr_t>(w), static_cast<intptr_t>(l));
      if (msg == WM_CLOSE) {
        ::DestroyWindow(h);
        return 0;
      }
      if (msg == WM_KEYDOWN || msg == WM_CHAR) return 0;  // keys are ignored
    }
  }
  return defaultHandling(h, msg, w, l);
}

// The class of that name: a system class as it is, else one of this process on windowProc.
bool systemClass(const std::wstring& name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  return ::GetClassInfoExW(nullptr, name.c_str(), &wc) != 0;
}

void ensureClass(const std::wstring& name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  HINSTANCE self = ::GetModuleHandleW(nullptr);
  if (::GetClassInfoExW(self, name.c_str(), &wc)) return;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = self;
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name.c_str();
  ::RegisterClassExW(&wc);
}

DWORD styleFor(const WindowParams& p) {
  if (p.parent) return WS_CHILD;
  if (p.exStyle & WS_EX_DLGMODALFRAME) return WS_POPUP | WS_CAPTION | WS_SYSMENU;
  if (p.owner && (p.exStyle & WS_EX_TOOLWINDOW) && p.title.empty()) return WS_POPUP;  // a menu
  if (p.owner) return WS_POPUP | WS_CAPTION | WS_SYSMENU;
  return WS_OVERLAPPEDWINDOW;
}

std::string classOf(::HWND h) {
  wchar_t buf[256];
  return narrow(buf, ::GetClassNameW(h, buf, 256));
}

std::string titleOf(::HWND h) {
  int n = ::GetWindowTextLengthW(h);
  std::wstring buf(size_t(n) + 1, L'\0');
  return narrow(buf.data(), ::GetWindowTextW(h, buf.data(), n + 1));
}

bool hiddenStyle(::HWND h) {
  return (::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) == 0;
}

// Shows the window in a state, keeping it hidden when it was.
void showKeepingVisibility(::HWND h, int cmd) {
  bool hidden = hiddenStyle(h);
  ::ShowWindow(h, cmd);
  if (hidden) ::ShowWindow(h, SW_HIDE);
}

}  // namespace

void onOwnProcessEnd(std::function<void()> first) {
  gOnOwnEnd = std::move(first);
}

WindowSystem::WindowSystem() {
  gSystem = this;
}
WindowSystem::~WindowSystem() {
  if (gSystem == this) gSystem = nullptr;
}

WindowSystem& WindowSystem::current() {
  return platform::Machine::current().service<WindowSystem>();
}

const WindowSystem::Window* WindowSystem::find(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return nullptr;
  return ::IsWindow(sys(hwnd)) ? &it->second : nullptr;
}

HWND WindowSystem::create(WindowParams params) {
  std::wstring cls = wide(params.className);
  bool system = systemClass(cls);
  if (!system) ensureClass(cls);
  ::HWND parent = params.parent ? sys(params.parent) : params.owner ? sys(params.owner) : nullptr;
  DWORD style = styleFor(params);
  int size = params.parent ? 100 : CW_USEDEFAULT;
  ::HWND h = ::CreateWindowExW(static_cast<DWORD>(params.exStyle), cls.c_str(),
                               wide(params.title).c_str(), style, params.parent ? 0 : CW_USEDEFAULT,
                               params.parent ? 0 : CW_USEDEFAULT, size, params.parent ? 20 : size,
                               parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!h) return 0;
  if (system)
    gSystemProcs[h] = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc)));
  Window w;
  w.hwnd = ours(h);
  w.className = std::move(params.className);
  w.process = static_cast<ProcessId>(::GetCurrentProcessId());
  if (params.handler) w.handler = std::make_shared<MessageHandler>(std::move(params.handler));
  windows_[w.hwnd] = std::move(w);
  // Shown without taking the activation: the caller brings a window forward when it should be.
  if (params.visible) ::ShowWindow(h, params.parent ? SW_SHOW : SW_SHOWNA);
  return ours(h);
}

void WindowSystem::destroy(HWND hwnd) {
  if (::IsWindow(sys(hwnd))) ::DestroyWindow(sys(hwnd));
  windows_.erase(hwnd);
}

bool WindowSystem::exists(HWND hwnd) const {
  return hwnd != 0 && ::IsWindow(sys(hwnd));
}

std::optional<WindowInfo> WindowSystem::info(HWND hwnd) const {
  ::HWND h = sys(hwnd);
  if (!hwnd || !::IsWindow(h)) return std::nullopt;
  LONG style = ::GetWindowLongW(h, GWL_STYLE);
  WindowInfo i;
  i.hwnd = hwnd;
  i.className = classOf(h);
  i.title = titleOf(h);
  i.visible = (style & WS_VISIBLE) != 0;
  i.iconic = ::IsIconic(h) != 0;
  i.maximized = ::IsZoomed(h) != 0;
  i.enabled = ::IsWindowEnabled(h) != 0;
  i.exStyle = static_cast<int32_t>(::GetWindowLongW(h, GWL_EXSTYLE));
  i.parent = (style & WS_CHILD) ? ours(::GetParent(h)) : 0;
  i.owner = (style & WS_CHILD) ? 0 : ours(::GetWindow(h, GW_OWNER));
  DWORD pid = 0;
  ::GetWindowThreadProcessId(h, &pid);
  i.process = static_cast<ProcessId>(pid);
  return i;
}

void WindowSystem::setTitle(HWND hwnd, std::string title) {
  if (exists(hwnd)) ::SetWindowTextW(sys(hwnd), wide(title).c_str());
}
void WindowSystem::setVisible(HWND hwnd, bool visible) {
  if (exists(hwnd)) ::ShowWindow(sys(hwnd), visible ? SW_SHOWNA : SW_HIDE);
}
void WindowSystem::setIconic(HWND hwnd, bool iconic) {
  if (!exists(hwnd)) return;
  if (iconic)
    showKeepingVisibility(sys(hwnd), SW_MINIMIZE);
  else if (::IsIconic(sys(hwnd)))
    showKeepingVisibility(sys(hwnd), SW_RESTORE);
}
void WindowSystem::setMaximized(HWND hwnd, bool maximized) {
  if (!exists(hwnd)) return;
  if (maximized)
    showKeepingVisibility(sys(hwnd), SW_MAXIMIZE);
  else if (::IsZoomed(sys(hwnd)))
    showKeepingVisibility(sys(hwnd), SW_RESTORE);
}
void WindowSystem::setEnabled(HWND hwnd, bool enabled) {
  if (exists(hwnd)) ::EnableWindow(sys(hwnd), enabled);
}
void WindowSystem::setHandler(HWND hwnd, MessageHandler handler) {
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  if (handler)
    it->second.handler = std::make_shared<MessageHandler>(std::move(handler));
  else
    it->second.handler = nullptr;
}

bool WindowSystem::visibleOnScreen(HWND hwnd) const {
  return exists(hwnd) && ::IsWindowVisible(sys(hwnd));
}

std::vector<HWND> WindowSystem::zOrder(HWND parent) const {
  std::vector<HWND> out;
  for (::HWND h = ::GetTopWindow(parent ? sys(parent) : nullptr); h;
       h = ::GetWindow(h, GW_HWNDNEXT))
    out.push_back(ours(h));
  return out;
}

void WindowSystem::bringToTop(HWND hwnd) {
  if (!exists(hwnd)) return;
  auto toTop = [](::HWND h) {
    ::SetWindowPos(h, static_cast<::HWND>(nullptr) /* HWND_TOP */, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  };
  ::HWND h = sys(hwnd);
  if (::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) return toTop(h);
  // A top-level window comes up with its owner's whole group, whichever program's windows lie
  // between: first the window and what it owns, then the rest of the group, their order kept.
  auto ownedBy = [](::HWND x, ::HWND top) {
    for (::HWND v = x; v; v = ::GetWindow(v, GW_OWNER))
      if (v == top) return true;
    return false;
  };
  ::HWND root = h;
  while (::HWND o = ::GetWindow(root, GW_OWNER)) root = o;
  std::vector<::HWND> raised, group;
  for (HWND x : zOrder(0)) {
    ::HWND v = sys(x);
    if (ownedBy(v, h))
      raised.push_back(v);
    else if (ownedBy(v, root))
      group.push_back(v);
  }
  raised.insert(raised.end(), group.begin(), group.end());
  // Each to the top in turn from the lowest: the first ends highest.
  for (auto it = raised.rbegin(); it != raised.rend(); ++it) toTop(*it);
}

bool WindowSystem::setForeground(HWND hwnd) {
  if (!exists(hwnd)) return false;
  ::HWND top = ::GetAncestor(sys(hwnd), GA_ROOT);
  // A disabled window hands the activation to the enabled window it owns (its open dialog).
  ::HWND target = top;
  if (!::IsWindowEnabled(top))
    for (HWND x : zOrder(0)) {
      ::HWND v = sys(x);
      if (v == top || !::IsWindowEnabled(v) || !::IsWindowVisible(v)) continue;
      bool owned = false;
      for (::HWND o = ::GetWindow(v, GW_OWNER); o && !owned; o = ::GetWindow(o, GW_OWNER))
        owned = o == top;
      if (owned) {
        target = v;
        break;
      }
    }
  bringToTop(ours(target));
  ::SetForegroundWindow(target);
  ::SetActiveWindow(target);
  foreground_ = ours(target);
  return true;
}

intptr_t WindowSystem::send(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  if (!exists(hwnd)) return 0;
  return ::SendMessageW(sys(hwnd), msg, wParam, lParam);
}

void WindowSystem::typeKeys(std::string_view keys) {
  ::HWND target = ::GetForegroundWindow();
  if (!target) return;
  auto press = [&](UINT msg, WPARAM code) { ::SendMessageW(target, msg, code, 0); };
  forEachTypedKey(keys, press);
}

ProcessId WindowSystem::startProcess(std::string name) {
  processes_[static_cast<ProcessId>(::GetCurrentProcessId())] = std::move(name);
  return static_cast<ProcessId>(::GetCurrentProcessId());
}

void WindowSystem::endProcess(ProcessId pid) {
  if (pid != static_cast<ProcessId>(::GetCurrentProcessId())) {
    // Another process: ended as the task manager ends it.
    if (HANDLE p = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
      ::TerminateProcess(p, 1);
      ::CloseHandle(p);
    }
    return;
  }
  if (auto first = std::move(gOnOwnEnd)) first();
  processes_.erase(pid);
  for (HWND h : windowsOf(pid)) destroy(h);
  // The message loop ends; the program then leaves (see the Word server's main).
  ::PostQuitMessage(0);
}

bool WindowSystem::processAlive(ProcessId pid) const {
  if (pid == static_cast<ProcessId>(::GetCurrentProcessId())) return processes_.count(pid) != 0;
  HANDLE p = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!p) return false;
  bool alive = ::WaitForSingleObject(p, 0) == WAIT_TIMEOUT;
  ::CloseHandle(p);
  return alive;
}

std::vector<HWND> WindowSystem::windowsOf(ProcessId pid) const {
  std::vector<HWND> out;
  for (const auto& [h, w] : windows_)
    if (w.process == pid && ::IsWindow(sys(h))) out.push_back(h);
  return out;
}

bool WindowSystem::lockUpdate(HWND hwnd) {
  if (!::LockWindowUpdate(hwnd ? sys(hwnd) : nullptr)) return false;
  locked_ = hwnd;
  return true;
}

std::vector<WindowInfo> WindowSystem::listing() const {
  std::vector<WindowInfo> out;
  std::function<void(HWND)> walk = [&](HWND parent) {
    for (HWND h : zOrder(parent)) {
      if (auto i = info(h)) out.push_back(*i);
      walk(h);
    }
  };
  walk(0);
  return out;
}

}  // namespace win
