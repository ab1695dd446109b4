// The window functions on Windows: user32's "A" functions and imagehlp's
// MakeSureDirectoryPathExists. The component hands its narrow strings over in UTF-8; they
// reach the "A" functions in the system's ANSI code page, as a Visual Basic Declare passes them,
// and texts read back come from that code page.
#include "platform/windows/user32.h"

#include <windows.h>
// After windows.h.
#include <imagehlp.h>

#include <string>
#include <vector>

#include "platform/unicode/unicode.h"
#include "platform/win32/window_handles.h"
#include "platform/windows/copy_text.h"

namespace win {

namespace {

// UTF-8 to the ANSI code page; characters it lacks become its default character.
std::string ansi(const char* utf8) {
  std::u16string w = text::utf16(utf8);
  if (w.empty()) return {};
  auto* p = reinterpret_cast<const wchar_t*>(w.data());
  int n =
      ::WideCharToMultiByte(CP_ACP, 0, p, static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_ACP, 0, p, static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string fromAnsi(const char* s, int len) {
  if (len <= 0) return {};
  int n = ::MultiByteToWideChar(CP_ACP, 0, s, len, nullptr, 0);
  std::u16string w(static_cast<size_t>(n), u'\0');
  ::MultiByteToWideChar(CP_ACP, 0, s, len, reinterpret_cast<wchar_t*>(w.data()), n);
  return text::utf8(w);
}

// A null pointer stays null (it matches any class or title).
struct AnsiArg {
  explicit AnsiArg(const char* s) : null(!s), text(s ? ansi(s) : std::string()) {}
  const char* get() const { return null ? nullptr : text.c_str(); }
  bool null;
  std::string text;
};

// Reads an "A" text of the system into UTF-8 for the caller's buffer.
template <class Read>
int readText(char* buffer, int maxCount, Read read) {
  if (!buffer || maxCount <= 0) return 0;
  std::vector<char> sysText(static_cast<size_t>(maxCount) * 2 + 2, '\0');
  int n = read(sysText.data(), static_cast<int>(sysText.size()));
  if (n <= 0) {
    buffer[0] = '\0';
    return 0;
  }
  return copyText(fromAnsi(sysText.data(), n), buffer, maxCount);
}

void keyInput(std::vector<INPUT>& in, WORD vk, wchar_t unicode) {
  INPUT down{};
  down.type = INPUT_KEYBOARD;
  down.ki.wVk = vk;
  down.ki.wScan = unicode;
  down.ki.dwFlags = vk ? 0 : KEYEVENTF_UNICODE;
  INPUT up = down;
  up.ki.dwFlags |= KEYEVENTF_KEYUP;
  in.push_back(down);
  in.push_back(up);
}

WORD namedKey(const std::string& name) {
  static const struct {
    const char* name;
    WORD vk;
  } keys[] = {
      {"ESC", VK_ESCAPE}, {"ESCAPE", VK_ESCAPE},  {"ENTER", VK_RETURN}, {"TAB", VK_TAB},
      {"BS", VK_BACK},    {"BACKSPACE", VK_BACK}, {"DEL", VK_DELETE},   {"DELETE", VK_DELETE},
      {"HOME", VK_HOME},  {"END", VK_END},        {"UP", VK_UP},        {"DOWN", VK_DOWN},
      {"LEFT", VK_LEFT},  {"RIGHT", VK_RIGHT},    {"F1", VK_F1},        {"F4", VK_F4}};
  for (auto& k : keys)
    if (text::equalsNoCaseAscii(name, k.name)) return k.vk;
  return 0;
}

}  // namespace

HWND FindWindowA(const char* className, const char* title) {
  AnsiArg c(className), t(title);
  return ours(::FindWindowA(c.get(), t.get()));
}

HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* title) {
  AnsiArg c(className), t(title);
  return ours(::FindWindowExA(sys(parent), sys(childAfter), c.get(), t.get()));
}

HWND GetWindow(HWND hwnd, uint32_t cmd) {
  return ours(::GetWindow(sys(hwnd), cmd));
}

int GetWindowTextA(HWND hwnd, char* buffer, int maxCount) {
  return readText(buffer, maxCount,
                  [&](char* b, int n) { return ::GetWindowTextA(sys(hwnd), b, n); });
}

int GetClassNameA(HWND hwnd, char* buffer, int maxCount) {
  return readText(buffer, maxCount,
                  [&](char* b, int n) { return ::GetClassNameA(sys(hwnd), b, n); });
}

int32_t GetWindowLongA(HWND hwnd, int index) {
  return static_cast<int32_t>(::GetWindowLongA(sys(hwnd), index));
}

HWND GetParent(HWND hwnd) {
  return ours(::GetParent(sys(hwnd)));
}

int IsWindow(HWND hwnd) {
  return hwnd != 0 && ::IsWindow(sys(hwnd)) ? 1 : 0;
}
int IsWindowVisible(HWND hwnd) {
  return ::IsWindowVisible(sys(hwnd)) ? 1 : 0;
}
int IsIconic(HWND hwnd) {
  return ::IsIconic(sys(hwnd)) ? 1 : 0;
}
int IsZoomed(HWND hwnd) {
  return ::IsZoomed(sys(hwnd)) ? 1 : 0;
}
int ShowWindow(HWND hwnd, int cmdShow) {
  return ::ShowWindow(sys(hwnd), cmdShow) ? 1 : 0;
}
int SetForegroundWindow(HWND hwnd) {
  return ::SetForegroundWindow(sys(hwnd)) ? 1 : 0;
}
HWND GetForegroundWindow() {
  return ours(::GetForegroundWindow());
}

intptr_t SendMessageA(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return static_cast<intptr_t>(::SendMessageA(sys(hwnd), msg, wParam, lParam));
}

int LockWindowUpdate(HWND hwnd) {
  return ::LockWindowUpdate(sys(hwnd)) ? 1 : 0;
}

void SendKeys(const char* keys, bool wait) {
  if (!keys) return;
  std::vector<INPUT> in;
  std::u16string s = text::utf16(keys);
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == u'{') {
      size_t close = s.find(u'}', i + 2);
      if (close != std::u16string::npos) {
        std::string name = text::utf8(s.substr(i + 1, close - i - 1));
        if (WORD vk = namedKey(name)) {
          keyInput(in, vk, 0);
          i = close;
          continue;
        }
        if (name.size() == 1) {  // {+}, {%}, {{} ...: the character itself
          keyInput(in, 0, static_cast<wchar_t>(s[i + 1]));
          i = close;
          continue;
        }
      }
    }
    if (s[i] == u'~') {
      keyInput(in, VK_RETURN, 0);
      continue;
    }
    keyInput(in, 0, static_cast<wchar_t>(s[i]));
  }
  if (in.empty()) return;
  ::HWND target = ::GetForegroundWindow();
  ::SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
  // Returns once the window's thread has taken its input: a message sent after the keys is
  // answered after them.
  if (wait && target) {
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &result);
  }
}

int MakeSureDirectoryPathExists(const char* path) {
  if (!path) return 0;
  return ::MakeSureDirectoryPathExists(ansi(path).c_str()) ? 1 : 0;
}

}  // namespace win
