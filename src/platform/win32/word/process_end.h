#pragma once
#include <functional>

// The end of the Word's own process on Windows (the window system's endProcess for this process:
// Quit, kill). By default its windows go and its message loop ends, and the program leaves in
// order. The function given here runs first; it may end the process at once, as a killed process
// ends (the call in progress is then never answered). Null removes it.
namespace win {
void onOwnProcessEnd(std::function<void()> first);
}
