#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/windows/user32.h"

// The window system of the machine: windows, their z-order, the foreground window, the
// processes that own windows. user32.h is the component's view of it; the embedded Word and the
// tests create and inspect windows here.
namespace win {

using ProcessId = int32_t;

// What a window's owner (its process) does with a message sent to the window. The window system
// calls it synchronously; it may create and destroy windows, including this one.
using MessageHandler =
    std::function<intptr_t(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam)>;

inline constexpr int32_t WS_CHILD = 0x40000000;
inline constexpr int32_t WS_VISIBLE = 0x10000000;
inline constexpr int32_t WS_MINIMIZE = 0x20000000;
inline constexpr int32_t WS_MAXIMIZE = 0x01000000;
inline constexpr int32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WM_CHAR = 0x102;
inline constexpr uint32_t VK_RETURN = 0x0D;
inline constexpr uint32_t VK_TAB = 0x09;

struct WindowParams {
  std::string className;  // UTF-8
  std::string title;      // UTF-8
  bool visible = true;
  int32_t exStyle = 0;
  HWND parent = 0;  // a child window of parent (WS_CHILD)
  HWND owner = 0;   // a top-level window owned by owner (kept above it)
  ProcessId process = 0;
  // Null: the default handling (WM_CLOSE destroys the window, keys are ignored).
  MessageHandler handler;
};

// A snapshot of one window, for listings and tests.
struct WindowInfo {
  HWND hwnd = 0;
  std::string className;
  std::string title;
  bool visible = false;  // its own visibility flag
  bool iconic = false;
  bool maximized = false;
  bool enabled = true;
  int32_t exStyle = 0;
  HWND parent = 0;
  HWND owner = 0;
  ProcessId process = 0;
};

class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // The window system of the machine in force.
  static WindowSystem& current();

  // A new window goes on top of its siblings. Handles are never reused within a machine.
  HWND create(WindowParams params);
  // Destroys the window, the windows it owns and its children (those first). Nothing for a
  // handle that names no window.
  void destroy(HWND hwnd);
  bool exists(HWND hwnd) const;
  std::optional<WindowInfo> info(HWND hwnd) const;

  void setTitle(HWND hwnd, std::string title);
  void setVisible(HWND hwnd, bool visible);
  void setIconic(HWND hwnd, bool iconic);
  void setMaximized(HWND hwnd, bool maximized);
  // A disabled window takes no input: it is the owner of an open modal dialog.
  void setEnabled(HWND hwnd, bool enabled);
  void setHandler(HWND hwnd, MessageHandler handler);
  // Visible along with every ancestor (IsWindowVisible).
  bool visibleOnScreen(HWND hwnd) const;

  // Siblings top to bottom: the top-level windows (parent 0) or the children of parent.
  std::vector<HWND> zOrder(HWND parent = 0) const;
  // Puts a top-level window on top, with every window of its owner group as Windows does:
  // the whole group rises, the window above its group's other windows, and the windows it owns
  // above it. A child window rises among its siblings.
  void bringToTop(HWND hwnd);

  HWND foreground() const { return foreground_; }
  // Activates the top-level window of hwnd. A disabled window hands the activation to the
  // enabled window it owns that is highest (its open dialog), as Windows does. False when
  // hwnd names no window.
  bool setForeground(HWND hwnd);

  // Synchronous delivery to the window's handler; 0 for a handle that names no window.
  intptr_t send(HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
  // Types keys into the foreground window: "{ESC}", "{ENTER}", "{TAB}", "~" (Enter), other
  // characters as WM_CHAR. Each key is handled before the next is typed.
  void typeKeys(std::string_view keys);

  // Processes: a process owns windows; ending it destroys them, without messages.
  ProcessId startProcess(std::string name);
  void endProcess(ProcessId pid);
  bool processAlive(ProcessId pid) const;
  std::vector<HWND> windowsOf(ProcessId pid) const;

  // LockWindowUpdate: one window at a time; 0 releases.
  bool lockUpdate(HWND hwnd);
  HWND lockedWindow() const { return locked_; }

  // Every window, top-level windows top to bottom, each followed by its children.
  std::vector<WindowInfo> listing() const;

  // Internals the user32 functions read.
  struct Window {
    HWND hwnd = 0;
    std::string className;
    std::string title;
    bool visible = true;
    bool iconic = false;
    bool maximized = false;
    bool enabled = true;
    int32_t exStyle = 0;
    HWND parent = 0;
    HWND owner = 0;
    ProcessId process = 0;
    std::shared_ptr<MessageHandler> handler;
  };
  const Window* find(HWND hwnd) const;

 private:
  Window* findMutable(HWND hwnd);
  std::vector<HWND>& siblingsOf(HWND parent);
  HWND rootOwner(HWND hwnd) const;
  HWND topLevelOf(HWND hwnd) const;
  HWND enabledPopupOf(HWND hwnd) const;
  void dropWindow(HWND hwnd);
  void afterRemoval(HWND gone, HWND owner);

  std::map<HWND, Window> windows_;
  std::map<HWND, std::vector<HWND>> children_;  // z-order per parent, top first; 0 = desktop
  std::map<ProcessId, std::string> processes_;
  HWND nextHandle_ = 0x10010;
  ProcessId nextProcess_ = 1000;
  HWND foreground_ = 0;
  HWND locked_ = 0;
};

}  // namespace win
