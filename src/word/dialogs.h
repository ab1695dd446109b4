#pragma once
#include "word/module_state.h"

namespace k72058 {

// The test Module's dialog scans make on each window above an owner: a titled, visible window
// with a dialog frame whose parent is the owner.
bool IsDialogOf(win::HWND window, win::HWND owner);

// Module.FermeDialogue: closes the first modal dialog the owner has (a dialog opened from that
// dialog first). Ends silently.
void FermeDialogue(const win::HWND& owner);

// Module.FermeFenetre: closes a window and all its children, depth first. Ends silently.
void FermeFenetre(const win::HWND& window);

// Module.EnvoieEchap: brings the window to the front and types Escape into it.
void EnvoieEchap(const win::HWND& window);

// Module.OleAccessible: probes that Word answers automation calls. With signal False (from
// InitQuestion) a failed probe types Escape into Word, recovers a Word whose process is gone and
// probes once more; with signal True (from TestePoint), or when the second probe fails, the
// failure is reported with "Module" and "OleAccessible", after the recovery of a lost Word.
void OleAccessible(ModuleState& m, const bool& signal);

}  // namespace k72058
