#pragma once
#include <cstdint>
#include <string>

#include "platform/windows/user32.h"

// Another program's windows beside Word's, as a learner has them open on the desktop: they never
// block Word, and they stay when Word ends. The calling process stands in for that program: each
// window lives on a thread of its own there, with its own message loop, so that it answers the
// system and Word's process at any time, and it goes when it is closed or the process ends.
namespace eword::other_program {

// A window of class "#32770" (a dialog of the system's own class) with the given title and
// extended style, shown on top without taking the activation, owned by `owner` (a window of any
// process) or by nothing. Returns 0 when the system refuses it.
win::HWND openWindow(const std::string& title, int32_t exStyle, win::HWND owner = 0);

// Whether a window is one openWindow made and still open.
bool owns(win::HWND window);

}  // namespace eword::other_program
