#pragma once
#include <cstdint>
#include <string>

#include "platform/automation/late.h"
#include "platform/automation/unknown.h"
#include "platform/windows/user32.h"

namespace k72058 {

// The members of Module, in their declaration order. Module owns one; its private procedures
// (GetApplication, SaveParamUser, FermeQuestion, OleAccessible, TesteDocument, ...) read and write
// it. Everything starts empty, zero, False or null.
struct ModuleState {
  ole::ComPtr<ole::IDispatch> mApplication;  // Word's Application in use
  ole::ComPtr<ole::IDispatch> mQuestion;  // current question (its dual interface when it has one)
  std::u16string mCauseErreur;            // code of the general checks
  bool mErreurGenerale = false;
  win::HWND mHandleLogiciel = 0;  // Word's main window
  std::u16string mPathDossier;    // work folder, as the host gave it
  std::u16string mPathModele;     // user templates folder + "\Corvat Modèles\"
  int32_t mNumQuestion = 0;
  bool mWordLance = false;  // the component started (or re-acquired) Word: Quitter may quit it
  std::u16string mSauveDossierCourant;
  std::u16string mSauveDossierModeles;
  std::u16string mSauveDossierDocuments;
  bool mSauveInfoBulles = false;
  int32_t mNbParagraphes = 0;
  bool mSauveAfficherTout = false;
  bool mSauveCodesChamps = false;
  bool mSauveOrthographe = false;
  bool mSauveGrammaire = false;
  int32_t mSauveDemarrage = 0;    // Application.ShowStartupDialog, -1 or 0
  int32_t mSauveVoletOffice = 0;  // "Task Pane" visibility, -1 or 0

  // The window lock GetApplication takes on Word's main window, held until the operation that
  // called it has finished with the window (then released with LockWindowUpdate(0)).
  bool mFenetreVerrouillee = false;

  // Late-bound handles on the two objects the procedures talk to.
  ole::Late application() const { return ole::Late(mApplication); }
  ole::Late question() const { return ole::Late(mQuestion); }
};

}  // namespace k72058
