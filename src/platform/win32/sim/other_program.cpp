#include "platform/win32/sim/other_program.h"

#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "platform/unicode/unicode.h"
// After the platform's headers, whose names some of its macros would take.
#include <windows.h>
// After windows.h.
#include "platform/win32/window_handles.h"

namespace eword::other_program {

namespace {

// The system's dialog class, as the other program's message boxes and dialogs have it.
constexpr const wchar_t* kDialogClass = L"#32770";

// The open windows, each with its class's own procedure.
struct Windows {
  std::mutex lock;
  std::map<::HWND, WNDPROC> procs;
};
Windows& windows() {
  static Windows w;
  return w;
}

// The class's own procedure, with the program's answer to closing: the window goes (a window of
// the dialog class made without a dialog box would only report the cancel to itself), and its
// thread ends with it.
LRESULT CALLBACK windowProc(::HWND h, UINT msg, WPARAM w, LPARAM l) {
  WNDPROC own = nullptr;
  {
    std::lock_guard<std::mutex> g(windows().lock);
    if (auto it = windows().procs.find(h); it != windows().procs.end()) own = it->second;
  }
  if (!own) return ::DefWindowProcW(h, msg, w, l);
  if (msg == WM_CLOSE) {
    ::DestroyWindow(h);
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    {
      std::lock_guard<std::mutex> g(windows().lock);
      windows().procs.erase(h);
    }
    ::PostQuitMessage(0);
  }
  return ::CallWindowProcW(own, h, msg, w, l);
}

::HWND make(const std::wstring& title, DWORD exStyle, ::HWND owner) {
  ::HWND h = ::CreateWindowExW(exStyle, kDialogClass, title.c_str(),
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                               200, 100, owner, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (!h) return nullptr;
  {
    std::lock_guard<std::mutex> g(windows().lock);
    windows().procs[h] = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(h, GWLP_WNDPROC));
  }
  ::SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
  ::ShowWindow(h, SW_SHOWNA);
  return h;
}

}  // namespace

win::HWND openWindow(const std::string& title, int32_t exStyle, win::HWND owner) {
  std::u16string t = text::utf16(title);
  std::wstring wideTitle(t.begin(), t.end());
  std::promise<::HWND> made;
  std::future<::HWND> result = made.get_future();
  std::thread([made = std::move(made), wideTitle, exStyle, owner]() mutable {
    ::HWND h = make(wideTitle, static_cast<DWORD>(exStyle), win::sys(owner));
    made.set_value(h);
    if (!h) return;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }).detach();
  return win::ours(result.get());
}

bool owns(win::HWND window) {
  ::HWND h = win::sys(window);
  std::lock_guard<std::mutex> g(windows().lock);
  return windows().procs.count(h) != 0 && ::IsWindow(h);
}

}  // namespace eword::other_program
