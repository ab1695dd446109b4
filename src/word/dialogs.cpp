#include "word/dialogs.h"

#include "contract/remonte_erreur.h"
#include "word/get_application.h"

namespace k72058 {

namespace {

constexpr int kTailleTitre = 255;

// How many children FermeFenetre closes under one window at most: a child that survives WM_CLOSE
// is passed over (the walk goes on after it), and a window that keeps making children is given
// up on; the window itself is still sent WM_CLOSE.
constexpr int kRepetitionsMax = 256;

void Probe(const ModuleState& m) {
  m.application()["Application"]["Windows"]["Count"];
}

// A Word whose process has gone: find a Word main window, obtain Word again, bring it up.
void Recovery(ModuleState& m) {
  m.mHandleLogiciel = win::FindWindowA("OPUSAPP", nullptr);
  GetApplication(m);
  ActiveWord(m);
}

[[noreturn]] void SignalPath(ModuleState& m, const ole::Error& e) {
  // After a recovery the error is cleared in the original; the failure handed on here keeps
  // the number and description of the probe's error, so the caller learns what went wrong.
  if (e.number() == ole::vb::ServerUnavailable) Recovery(m);
  RemonteErreur(e, u"Module", u"OleAccessible");
}

}  // namespace

bool IsDialogOf(win::HWND window, win::HWND owner) {
  std::string titre(kTailleTitre, 'a');
  int longueur = win::GetWindowTextA(window, titre.data(), kTailleTitre);
  return longueur > 0 && win::IsWindowVisible(window) != 0 &&
         (win::GetWindowLongA(window, win::GWL_EXSTYLE) & win::WS_EX_DLGMODALFRAME) != 0 &&
         win::GetParent(window) == owner;
}

void FermeDialogue(const win::HWND& owner) {
  try {
    win::HWND w = win::GetWindow(owner, win::GW_HWNDPREV);
    while (w != 0) {
      if (IsDialogOf(w, owner)) {
        FermeDialogue(w);  // a dialog opened from this one goes first
        win::SendMessageA(w, win::WM_CLOSE, 0, 0);
        return;
      }
      w = win::GetWindow(w, win::GW_HWNDPREV);
    }
  } catch (const ole::Error&) {
  }
}

void FermeFenetre(const win::HWND& window) {
  try {
    win::HWND apres = 0;  // the last child that survived WM_CLOSE; the walk goes on after it
    win::HWND c = win::FindWindowExA(window, apres, nullptr, nullptr);
    for (int repetitions = 0; c != 0 && repetitions < kRepetitionsMax; ++repetitions) {
      FermeFenetre(c);
      win::HWND suivant = win::FindWindowExA(window, apres, nullptr, nullptr);
      if (suivant == c) {
        apres = c;
        suivant = win::FindWindowExA(window, apres, nullptr, nullptr);
      }
      c = suivant;
    }
    win::SendMessageA(window, win::WM_CLOSE, 0, 0);
  } catch (const ole::Error&) {
  }
}

void EnvoieEchap(const win::HWND& window) {
  win::SetForegroundWindow(window);
  win::SendKeys("{ESC}", true);
}

void OleAccessible(ModuleState& m, const bool& signal) {
  try {
    Probe(m);
    return;
  } catch (const ole::Error& e) {
    if (signal) SignalPath(m, e);
    // Retry path: Escape closes a menu, message box or dialog that blocks Word.
    win::HWND handle = m.mHandleLogiciel;
    EnvoieEchap(handle);
    if (e.number() == ole::vb::ServerUnavailable) Recovery(m);
  }
  try {
    Probe(m);
  } catch (const ole::Error& e) {
    SignalPath(m, e);
  }
}

}  // namespace k72058
