#include "word/get_application.h"

#include "contract/remonte_erreur.h"
#include "platform/automation/activation.h"
#include "platform/unicode/unicode.h"

namespace k72058 {

namespace {

constexpr const char* kProgId = "Word.application.11";
constexpr const char* kClasseWord = "OPUSAPP";
constexpr const char16_t* kTitreWord = u"Microsoft Word";
constexpr const char16_t* kSuffixeTitre = u" - Microsoft Word";

// Steps 4 to 9, run for the attached Word and again for a started one.
void PrepareInstance(ModuleState& m) {
  ole::Late app = m.application()["Application"];
  app.put("Visible", ole::Variant::boolean(true));

  if (m.application()["Application"]["Documents"]["Count"].toLong() == 0) {
    m.mHandleLogiciel = win::FindWindowA(kClasseWord, text::utf8(kTitreWord).c_str());
  } else {
    std::u16string titre =
        m.application()["Application"]["ActiveDocument"]["Name"].toString() + kSuffixeTitre;
    m.mHandleLogiciel = win::FindWindowA(kClasseWord, text::utf8(titre).c_str());
  }

  m.application()["Application"]["Documents"].call("Add");
  m.mSauveDemarrage = m.application()["Application"]["ShowStartupDialog"].toLong();
  m.application()["Application"]["Documents"].call("Close");

  if (win::LockWindowUpdate(m.mHandleLogiciel) != 0) m.mFenetreVerrouillee = true;
}

}  // namespace

void GetApplication(ModuleState& m) {
  // First failure path: any failure before a new instance is started leads to starting one.
  try {
    // A known handle whose window is hidden: that Word is never reused.
    if (win::IsWindowVisible(m.mHandleLogiciel) != 0 || m.mHandleLogiciel == 0) {
      m.mApplication = ole::getObject(kProgId);
      PrepareInstance(m);
      return;
    }
  } catch (const ole::Error&) {
  }

  try {
    m.mApplication = ole::createObject(kProgId);
    PrepareInstance(m);
  } catch (const ole::Error& e) {
    m.mApplication = nullptr;
    RemonteErreur(e, u"Module", u"GetApplication");
  }
}

bool ActiveWord(ModuleState& m) {
  if (win::FindWindowA(kClasseWord, nullptr) == 0) return false;
  ignoringErrors([&] { m.application().put("WindowState", ole::Variant(int32_t{1})); });
  if (win::IsIconic(m.mHandleLogiciel) == 1)
    win::ShowWindow(m.mHandleLogiciel, win::SW_SHOWMAXIMIZED);
  win::SetForegroundWindow(m.mHandleLogiciel);
  return true;
}

void ReleaseWindowLock(ModuleState& m) {
  if (!m.mFenetreVerrouillee) return;
  m.mFenetreVerrouillee = false;
  win::LockWindowUpdate(0);
}

}  // namespace k72058
