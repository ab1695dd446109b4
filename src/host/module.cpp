#include "host/module.h"

#include <optional>

#include "checks/question_factory.h"
#include "contract/question_ids.h"
#include "contract/question_interface.h"
#include "contract/remonte_erreur.h"
#include "contract/type_library.h"
#include "contract/word_constants.h"
#include "host/module_factory.h"
#include "host/teste_document.h"
#include "platform/unicode/unicode.h"
#include "word/dialogs.h"
#include "word/fichiers_question.h"
#include "word/get_application.h"
#include "word/param_user.h"
#include "word/resume_next.h"
#include "word/workspace.h"

namespace k72058 {

namespace {

constexpr int32_t kAucuneFenetre = -1;  // the host holds no window of Word
constexpr int32_t kTentativesMax = 500;
constexpr const char16_t* kDossierModeles = u"\\Corvat Modèles\\";

ole::Variant vrai() {
  return ole::Variant::boolean(true);
}
ole::Variant faux() {
  return ole::Variant::boolean(false);
}

bool auMoinsUnDocument(const ModuleState& m) {
  return m.application()["Documents"]["Count"].toLong() != 0;
}

// Word's main window is locked by GetApplication while the question is set up;
// the lock is released when the operation ends, whichever way it ends.
struct LiberationVerrou {
  ModuleState& m;
  ~LiberationVerrou() { ReleaseWindowLock(m); }
};

// ---------------------------------------------------------------------------------------------
// The getters

// The question's own dual interface, when its class has one (401 to 410; the internal classes
// 411 to 423 are reached by member name).
ole::ComPtr<IQuestion> typedQuestion(const ModuleState& m) {
  auto ids = questionIds(m.mNumQuestion);
  if (!ids || !m.mQuestion) return {};
  return m.mQuestion.as<IQuestion>(ids->iid);
}

// A call through that interface: its failure comes back as the error the question raised.
void onQuestion(ole::HRESULT h) {
  ole::check(h);
}

bool BravoNuance(ModuleState& m) {
  if (auto q = typedQuestion(m)) {
    ole::VARIANT_BOOL b = ole::VARIANT_FALSE;
    ole::clearErrorInfo();
    onQuestion(q->get_BravoNuance(&b));
    return b != 0;
  }
  return m.question()["BravoNuance"].toBool();
}

ole::ComPtr<k90000::ComplementInfo> Complement(ModuleState& m) {
  if (auto q = typedQuestion(m)) {
    k90000::ComplementInfo* liste = nullptr;
    ole::clearErrorInfo();
    onQuestion(q->get_ComplementInfo(&liste));
    return ole::ComPtr<k90000::ComplementInfo>::adopt(liste);
  }
  ole::ComPtr<ole::IDispatch> liste = m.question()["ComplementInfo"].variant().toObject();
  if (!liste) return {};
  auto info = liste.as<k90000::ComplementInfo>(k90000::IID_ComplementInfo);
  if (!info) throw ole::Error(ole::vb::TypeMismatch);
  return info;
}

std::u16string CauseErreur(ModuleState& m) {
  if (m.mErreurGenerale) return m.mCauseErreur;
  if (auto q = typedQuestion(m)) {
    ole::BStr cause;
    ole::clearErrorInfo();
    onQuestion(q->get_CauseErreur(cause.out()));
    return cause.str();
  }
  return m.question()["CauseErreur"].toString();
}

// ---------------------------------------------------------------------------------------------
// InitQuestion

// Step 3: the host hands in a Word; every failing statement is skipped.
void PrendWordDeLHote(ModuleState& m, ole::ComPtr<ole::IDispatch>& ioApplication,
                      int32_t& ioHandleLogiciel) {
  if (!ole::sameObject(m.mApplication, ioApplication)) m.mWordLance = false;
  m.mApplication = ioApplication;
  m.mHandleLogiciel = ioHandleLogiciel;

  if (conditionOrTrue([&] { return !auMoinsUnDocument(m); })) {
    m.mHandleLogiciel = win::FindWindowA("OPUSAPP", "Microsoft Word");
  } else {
    ignoringErrors([&] {
      std::u16string titre =
          m.application()["ActiveDocument"]["Name"].toString() + u" - Microsoft Word";
      m.mHandleLogiciel = win::FindWindowA("OPUSAPP", text::utf8(titre).c_str());
    });
  }
  win::SetForegroundWindow(m.mHandleLogiciel);

  // A hidden Word (or none found) is not used: it is quit when a window was
  // found and a fresh one obtained.
  if (win::IsWindowVisible(m.mHandleLogiciel) == 0) {
    if (m.mHandleLogiciel != 0)
      ignoringErrors([&] { ole::Late(ioApplication).call("Quit", {ole::Variant(int32_t{0})}); });
    ioApplication = nullptr;
    m.mApplication = nullptr;
    ignoringErrors([&] { GetApplication(m); });
    m.mWordLance = true;
    ioApplication = m.mApplication;
  }
  ioHandleLogiciel = m.mHandleLogiciel;
}

void InitQuestion(ModuleState& m, int32_t ilQuestion, const std::u16string& isPathDossier,
                  ole::ComPtr<ole::IDispatch>& ioApplication, int32_t& ioHandleLogiciel,
                  const std::u16string& /*isPathModele: the template folder is Word's own*/) {
  LiberationVerrou liberation{m};

  // 1. A handle that no longer names a window discards the host's Word.
  if (ioHandleLogiciel != kAucuneFenetre) {
    char classe[255];
    if (win::GetClassNameA(ioHandleLogiciel, classe, 255) == 0) {
      ioApplication = nullptr;
      m.mApplication = nullptr;
      ioHandleLogiciel = kAucuneFenetre;
      m.mHandleLogiciel = 0;
    }
  }

  // 2 to 5. Taking hold of Word.
  if (!ioApplication) {
    GetApplication(m);
    m.mWordLance = true;
    ioApplication = m.mApplication;
    ioHandleLogiciel = m.mHandleLogiciel;
    m.mQuestion = nullptr;  // released without being closed
    SaveParamUser(m);
    FermeDialogue(m.mHandleLogiciel);
  } else {
    PrendWordDeLHote(m, ioApplication, ioHandleLogiciel);
    ignoringErrors([&] { SaveParamUser(m); });
    FermeDialogue(m.mHandleLogiciel);
  }

  // 6. The accessibility probe, attempted at most 499 times.
  int32_t nTentatives = 0;
  std::optional<ole::Error> erreur;
  for (;;) {
    ++nTentatives;
    if (nTentatives == kTentativesMax) RemonteErreur(*erreur, u"Module", u"InitQuestion");
    try {
      OleAccessible(m, false);
      break;
    } catch (const ole::Error& e) {
      erreur = e;
    }
  }

  // 7. The previous question ends here.
  if (m.mQuestion) FermeQuestion(m);

  // 8 to 10. The question object and the folders.
  reported(u"Module", u"InitQuestion", [&] {
    m.mNumQuestion = ilQuestion;
    m.mQuestion = createQuestion(ilQuestion);  // null outside 401 to 423
    m.mPathDossier = isPathDossier;
    m.mPathModele =
        m.application()["Options"].get("DefaultFilePath", {wdUserTemplatesPath}).toString() +
        kDossierModeles;
    win::MakeSureDirectoryPathExists(text::utf8(m.mPathModele).c_str());
  });

  // 11 to 16. Work files and the question's document; the procedures report
  // their own errors.
  Nettoyage(m);
  Renomme(m);
  if (auto q = typedQuestion(m)) {
    // In/out: the slot carries a reference of its own, which the callee may replace.
    ole::IDispatch* application = ole::ComPtr<ole::IDispatch>(m.mApplication).detach();
    ole::BStr dossier(isPathDossier), modele(m.mPathModele);
    ole::clearErrorInfo();
    ole::HRESULT h = q->Prepare(&application, dossier.get(), modele.get());
    m.mApplication = ole::ComPtr<ole::IDispatch>::adopt(application);
    onQuestion(h);
  } else {
    ole::Variant application(m.mApplication);
    m.question().call("Prepare", {ole::Variant::byRef(&application), ole::Variant(isPathDossier),
                                  ole::Variant(m.mPathModele)});
    m.mApplication = application.toObject();
  }
  InitCommandBar(m);
  ChangeDir(m, [&] {
    if (auto q = typedQuestion(m)) {
      ole::BStr dossier;
      ole::clearErrorInfo();
      onQuestion(q->get_PathDossierParDefaut(dossier.out()));
      return dossier.str();
    }
    return m.question()["PathDossierParDefaut"].toString();
  }());
  m.application()["CommandBars"].put("DisplayTooltips", vrai());

  // 17 and 18. The window.
  reported(u"Module", u"InitQuestion", [&] {
    if (!auMoinsUnDocument(m)) {
      m.application()["Documents"].call("Add");
      auto voletOffice = [&] {
        return m.application()["CommandBars"].call("Item", {u"Task Pane"});
      };
      voletOffice().put("Enabled", vrai());
      if (voletOffice()["Enabled"].toBool()) voletOffice().put("Visible", vrai());
    }
    m.application()["ActiveWindow"].put("WindowState", ole::Variant(wdWindowStateMaximize));
  });

  // 19 to 26. Finishing touches, each failing statement skipped.
  ignoringErrors([&] {
    m.application().put("ShowStartupDialog", ole::Variant::boolean(m.mSauveDemarrage != 0));
  });
  ignoringErrors([&] { m.application().put("DisplayStatusBar", vrai()); });
  ignoringErrors([&] { m.application()["ActiveWindow"].put("DisplayVerticalScrollBar", vrai()); });
  ignoringErrors([&] { m.application()["ActiveWindow"].put("DisplayScreenTips", vrai()); });
  ignoringErrors([&] {
    m.mSauveOrthographe = m.application()["ActiveDocument"]["ShowSpellingErrors"].toBool();
  });
  ignoringErrors([&] {
    m.mSauveGrammaire = m.application()["ActiveDocument"]["ShowGrammaticalErrors"].toBool();
  });
  ignoringErrors([&] { m.application()["ActiveDocument"].put("ShowSpellingErrors", faux()); });
  ignoringErrors([&] { m.application()["ActiveDocument"].put("ShowGrammaticalErrors", faux()); });
  if (conditionOrTrue([&] { return auMoinsUnDocument(m); }))
    ignoringErrors(
        [&] { m.application()["ActiveWindow"].put("StyleAreaWidth", ole::Variant(int32_t{0})); });
  ignoringErrors([&] { ActiveWord(m); });
  ignoringErrors([&] {
    std::u16string nom =
        fichierNumero(fichiersDuQuestion(m.question()), ole::Variant(int16_t{1})).NomDest;
    m.application()["Documents"].call("Item", {ole::Variant(nom)}).call("Activate");
  });
  ignoringErrors([&] {
    m.mNbParagraphes = m.application()["ActiveDocument"]["Paragraphs"]["Count"].toLong();
  });
}

// ---------------------------------------------------------------------------------------------
// TestePoint

bool GeneralError(ModuleState& m, const char16_t* code) {
  m.mErreurGenerale = true;
  m.mCauseErreur = code;
  return false;
}

// Step 3: the first modal dialog above Word's main window that Word owns. An
// error ends the scan.
win::HWND DialogueModal(const ModuleState& m) {
  try {
    for (win::HWND w = win::GetWindow(m.mHandleLogiciel, win::GW_HWNDPREV); w != 0;
         w = win::GetWindow(w, win::GW_HWNDPREV))
      if (IsDialogOf(w, m.mHandleLogiciel)) return w;
  } catch (const ole::Error&) {
  }
  return 0;
}

void TestePoint(ModuleState& m) {
  LiberationVerrou liberation{m};  // a recovery of a lost Word locks its window

  m.mHandleLogiciel = win::FindWindowA("OpusApp", nullptr);
  if (!ActiveWord(m)) {
    GeneralError(m, u"AM");
    return;
  }

  if (win::HWND dialogue = DialogueModal(m); dialogue != 0) {
    FermeDialogue(dialogue);  // a dialog opened from it goes; the dialog itself stays open
    GeneralError(m, u"%AL");
    return;
  }

  try {
    OleAccessible(m, true);
  } catch (const ole::Error&) {
    GeneralError(m, u"%AL");
    return;
  }

  m.mErreurGenerale = false;
  try {
    if (!TesteDocument(m)) {
      m.mErreurGenerale = true;
      return;
    }
  } catch (const ole::Error&) {
    GeneralError(m, u"AN");
    return;
  }

  // From here on errors reach the host unchanged.
  if (auMoinsUnDocument(m)) {
    m.mSauveAfficherTout = m.application()["ActiveWindow"]["View"]["ShowAll"].toBool();
    m.mSauveCodesChamps = m.application()["ActiveWindow"]["View"]["ShowFieldCodes"].toBool();
  }
  if (auto q = typedQuestion(m)) {
    ole::clearErrorInfo();
    onQuestion(q->TestePoint());
  } else {
    m.question().call("TestePoint");
  }
  m.mErreurGenerale = false;
  if (auMoinsUnDocument(m)) {
    m.application()["ActiveWindow"]["View"].put("ShowAll",
                                                ole::Variant::boolean(m.mSauveAfficherTout));
    m.application()["ActiveWindow"]["View"].put("ShowFieldCodes",
                                                ole::Variant::boolean(m.mSauveCodesChamps));
  }
}

// ---------------------------------------------------------------------------------------------
// Quitter

void Quitter(ModuleState& m, ole::ComPtr<ole::IDispatch>& ioApplication,
             int32_t& ioHandleLogiciel) {
  reported(u"Module", u"Quitter", [&] {
    RestaureParamUser(m);
    if (m.mQuestion) FermeQuestion(m);
    if (ole::sameObject(m.mApplication, ioApplication) && m.mWordLance) {
      // Word is quit without saving: the learner's documents with a file behind them are saved
      // first, whatever the close-down could do (a Close that failed, a probe of Word that
      // failed and skipped the documents, changes made after Fermer). A save that fails leaves
      // Word running with them, and the host learns why.
      EnregistreDocuments(m);
      m.application().call("Quit", {ole::Variant(wdDoNotSaveChanges)});
      win::ShowWindow(m.mHandleLogiciel, win::SW_SHOWMINIMIZED);
      ioHandleLogiciel = 0;
      ioApplication = nullptr;
    }
    m.mApplication = nullptr;
  });
}

// ---------------------------------------------------------------------------------------------
// The two ways in: the table of functions and late binding.

template <class F>
ole::HRESULT AtTheBoundary(F&& body) {
  try {
    body();
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  } catch (const std::bad_alloc&) {
    return ole::E_OUTOFMEMORY;
  }
}

ole::VARIANT_BOOL vbBool(bool b) {
  return ole::toVariantBool(b);
}

// An in/out object argument of a COM call: the caller's reference is replaced
// by ours.
void GiveBack(ole::IDispatch** io, const ole::ComPtr<ole::IDispatch>& value) {
  ole::ComPtr<ole::IDispatch> nouveau = value;
  if (*io) (*io)->Release();
  *io = nouveau.detach();
}

// Writes an in/out argument back into the caller's slot whichever way the call
// ends.
struct RetourArguments {
  ole::Variant* slotApplication;
  ole::Variant* slotHandle;
  ole::ComPtr<ole::IDispatch>& application;
  int32_t& handle;
  ~RetourArguments() {
    // Written back through the caller's slots, whatever their types; a slot that cannot take the
    // value keeps what it held (nothing may leave a destructor).
    try {
      if (slotApplication) slotApplication->assignThrough(ole::Variant(application));
      if (slotHandle) slotHandle->assignThrough(ole::Variant(handle));
    } catch (const ole::Error&) {
    }
  }
};

}  // namespace

ole::HRESULT K7_STDMETHODCALLTYPE Module::get_BravoNuance(ole::VARIANT_BOOL* result) {
  if (!result) return ole::E_POINTER;
  return AtTheBoundary([&] { *result = vbBool(BravoNuance(state_)); });
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::get_Complement(k90000::ComplementInfo** result) {
  if (!result) return ole::E_POINTER;
  *result = nullptr;
  return AtTheBoundary([&] { *result = Complement(state_).detach(); });
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::get_CauseErreur(ole::BSTR* result) {
  if (!result) return ole::E_POINTER;
  *result = nullptr;
  return AtTheBoundary([&] { *result = ole::allocBstr(CauseErreur(state_)); });
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::get_ErreurGenerale(ole::VARIANT_BOOL* result) {
  if (!result) return ole::E_POINTER;
  *result = vbBool(state_.mErreurGenerale);
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::Fermer() {
  return AtTheBoundary([&] { FermeQuestion(state_); });
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::InitQuestion(ole::LONG ilQuestion,
                                                       ole::BSTR isPathDossier,
                                                       ole::IDispatch** ioApplication,
                                                       ole::LONG* ioHandleLogiciel,
                                                       ole::BSTR isPathModele) {
  if (!ioApplication || !ioHandleLogiciel) return ole::E_POINTER;
  ole::ComPtr<ole::IDispatch> application(*ioApplication);
  int32_t handle = *ioHandleLogiciel;
  ole::HRESULT h = AtTheBoundary([&] {
    k72058::InitQuestion(state_, ilQuestion, std::u16string(ole::bstrView(isPathDossier)),
                         application, handle, std::u16string(ole::bstrView(isPathModele)));
  });
  GiveBack(ioApplication, application);
  *ioHandleLogiciel = handle;
  return h;
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::Quitter(ole::IDispatch** ioApplication,
                                                  ole::LONG* ioHandleLogiciel) {
  if (!ioApplication || !ioHandleLogiciel) return ole::E_POINTER;
  ole::ComPtr<ole::IDispatch> application(*ioApplication);
  int32_t handle = *ioHandleLogiciel;
  ole::HRESULT h = AtTheBoundary([&] { k72058::Quitter(state_, application, handle); });
  GiveBack(ioApplication, application);
  *ioHandleLogiciel = handle;
  return h;
}

ole::HRESULT K7_STDMETHODCALLTYPE Module::TestePoint() {
  return AtTheBoundary([&] { k72058::TestePoint(state_); });
}

void* Module::interfaceFor(const ole::Guid& iid) {
  if (iid == IID__Module || iid == k90000::IID_AbstractModule)
    return static_cast<k90000::AbstractModule*>(this);
  return nullptr;
}

const ole::MemberTable<Module>& Module::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<Module> table{
      {"BravoNuance", 0x68030003, MemberKind::Get,
       [](Module& self, Args&) { return Variant::boolean(BravoNuance(self.state_)); }},
      {"Complement", 0x68030002, MemberKind::Get,
       [](Module& self, Args&) {
         return Variant(ole::ComPtr<ole::IDispatch>(Complement(self.state_)));
       }},
      {"CauseErreur", 0x68030001, MemberKind::Get,
       [](Module& self, Args&) { return Variant(CauseErreur(self.state_)); }},
      {"ErreurGenerale", 0x68030000, MemberKind::Get,
       [](Module& self, Args&) { return Variant::boolean(self.state_.mErreurGenerale); }},
      {"Fermer", 0x60030004, MemberKind::Method,
       [](Module& self, Args&) {
         FermeQuestion(self.state_);
         return Variant();
       }},
      {"InitQuestion",
       0x60030005,
       MemberKind::Method,
       [](Module& self, Args& a) {
         ole::ComPtr<ole::IDispatch> application = a[2].toObject();
         int32_t handle = a[3].toLong();
         RetourArguments retour{a.byRefArg(2), a.byRefArg(3), application, handle};
         k72058::InitQuestion(self.state_, a[0].toLong(), a[1].toString(), application, handle,
                              a.has(4) ? a[4].toString() : std::u16string());
         return Variant();
       },
       {"ilQuestion", "isPathDossier", "ioApplication", "ioHandleLogiciel", "isPathModele"},
       4},
      {"Quitter",
       0x60030006,
       MemberKind::Method,
       [](Module& self, Args& a) {
         ole::ComPtr<ole::IDispatch> application = a[0].toObject();
         int32_t handle = a[1].toLong();
         RetourArguments retour{a.byRefArg(0), a.byRefArg(1), application, handle};
         k72058::Quitter(self.state_, application, handle);
         return Variant();
       },
       {"ioApplication", "ioHandleLogiciel"},
       2},
      {"TestePoint", 0x60030007, MemberKind::Method,
       [](Module& self, Args&) {
         k72058::TestePoint(self.state_);
         return Variant();
       }},
  };
  return table;
}

ole::ComPtr<ole::IDispatch> createModule() {
  return ole::make<Module>()->ref();
}

}  // namespace k72058
