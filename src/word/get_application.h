#pragma once
#include "word/module_state.h"

namespace k72058 {

// Module.GetApplication: attaches to the running Word ("Word.application.11") or starts one,
// makes it visible, finds its main window, reads ShowStartupDialog and locks the window's
// updates. A failure once a new instance is being started leaves mApplication null and is
// reported with "Module" and "GetApplication".
void GetApplication(ModuleState& m);

// Module.ActiveWord: False when no window of Word's main-window class exists; otherwise Word is
// maximized and brought to the front, and the result is True. Raises nothing of its own.
bool ActiveWord(ModuleState& m);

// Releases the lock GetApplication took on Word's main window, when one is held.
void ReleaseWindowLock(ModuleState& m);

}  // namespace k72058
