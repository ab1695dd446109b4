#pragma once
#include <cstdint>

// The window functions the component calls, with user32's contracts, acting on the window system
// of the machine in force. "A" strings are UTF-8 here (the system's ANSI code page).
namespace win {

using HWND = int32_t;  // a window handle as the component keeps it: 32 bits, 0 for none

inline constexpr uint32_t GW_HWNDFIRST = 0;
inline constexpr uint32_t GW_HWNDLAST = 1;
inline constexpr uint32_t GW_HWNDNEXT = 2;
inline constexpr uint32_t GW_HWNDPREV = 3;
inline constexpr uint32_t GW_OWNER = 4;
inline constexpr uint32_t GW_CHILD = 5;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int32_t WS_EX_DLGMODALFRAME = 0x1;
inline constexpr int32_t WS_EX_TOOLWINDOW = 0x80;
inline constexpr uint32_t WM_CLOSE = 0x10;
inline constexpr uint32_t WM_KEYDOWN = 0x100;
inline constexpr uint32_t VK_ESCAPE = 0x1B;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;

// Top-level windows only, hidden ones included; class compared without regard to case;
// a null class or title matches any. 0 when none.
HWND FindWindowA(const char* className, const char* title);
// Child windows of parent (0: top-level windows), after childAfter (0: from the first).
HWND FindWindowExA(HWND parent, HWND childAfter, const char* className, const char* title);
HWND GetWindow(HWND hwnd, uint32_t cmd);
// Copies at most maxCount-1 characters and a terminating zero; returns the length copied.
int GetWindowTextA(HWND hwnd, char* buffer, int maxCount);
// 0 for a handle that names no window.
int GetClassNameA(HWND hwnd, char* buffer, int maxCount);
int32_t GetWindowLongA(HWND hwnd, int index);
// The parent of a child window; the owner of an owned top-level window; 0 otherwise.
HWND GetParent(HWND hwnd);
int IsWindow(HWND hwnd);
int IsWindowVisible(HWND hwnd);
int IsIconic(HWND hwnd);
int IsZoomed(HWND hwnd);
int ShowWindow(HWND hwnd, int cmdShow);
int SetForegroundWindow(HWND hwnd);
HWND GetForegroundWindow();
// Synchronous: returns once the window's owner has handled the message.
intptr_t SendMessageA(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// One window at a time may be locked; 0 releases the lock. Nonzero on success.
int LockWindowUpdate(HWND hwnd);

// Types keys into the foreground window ("{ESC}" is Escape); with wait, returns once the
// keystrokes have been processed.
void SendKeys(const char* keys, bool wait);

}  // namespace win

// imagehlp: creates every missing folder of a path; the last level too when the path ends with a
// separator ("\" and "/" both separate here). Nonzero on success.
namespace win {
int MakeSureDirectoryPathExists(const char* path);
}
