#include "word/workspace.h"

#include <chrono>
#include <thread>
#include <vector>

#include "contract/remonte_erreur.h"
#include "contract/word_constants.h"
#include "platform/unicode/unicode.h"
#include "platform/windows/files.h"
#include "word/dialogs.h"
#include "word/fichiers_question.h"
#include "word/param_user.h"
#include "word/resume_next.h"

namespace k72058 {

namespace {

// After the balloon window was sent WM_CLOSE, Office is given this long to take
// it away.
constexpr auto kAttenteBulle = std::chrono::milliseconds(500);
constexpr auto kPasAttente = std::chrono::milliseconds(10);

void AttendreFinBulle(win::HWND bulle) {
  auto limite = std::chrono::steady_clock::now() + kAttenteBulle;
  while (win::IsWindow(bulle) != 0 && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(kPasAttente);
}

ole::Late document(const ModuleState& m, const ole::Variant& index) {
  return m.application()["Documents"].call("Item", {index});
}

}  // namespace

void Renomme(ModuleState& m) {
  reported(u"Module", u"Renomme", [&] {
    ole::Late fichiers = fichiersDuQuestion(m.question());
    int32_t n = fichiers["count"].toLong();
    for (int32_t i = 1; i <= n; ++i) {
      Fichier f = fichierNumero(fichiers, ole::Variant(i));
      if (f.NomSource.empty()) continue;
      std::u16string source = m.mPathDossier + f.NomSource;
      win::clearAttributes(source);
      win::renameFile(source, (f.Modele ? m.mPathModele : m.mPathDossier) + f.NomDest);
    }
  });
}

void Nettoyage(ModuleState& m) {
  reported(u"Module", u"Nettoyage", [&] {
    ole::Late fichiers = fichiersDuQuestion(m.question());
    int32_t n = fichiers["count"].toLong();
    for (int32_t i = 1; i <= n; ++i) {
      Fichier f = fichierNumero(fichiers, ole::Variant(i));
      const std::u16string& d = f.NomDest;

      // Only one document per work file is closed: the last one that bears the
      // name.
      std::u16string nom = text::lcase(d);
      for (int32_t j = m.application()["Documents"]["Count"].toLong(); j >= 1; --j) {
        if (text::lcase(document(m, ole::Variant(j))["Name"].toString()) == nom) {
          document(m, ole::Variant(j)).call("Close", {ole::Variant::boolean(false)});
          break;
        }
      }

      if (f.Modele) {
        auto addIn = [&](int32_t k) { return m.application()["AddIns"].call("Item", {k}); };
        for (int32_t k = m.application()["AddIns"]["Count"].toLong(); k >= 1; --k) {
          if (addIn(k)["Name"].toString() == d) addIn(k).call("Delete");
        }
        for (int32_t j = m.application()["Documents"]["Count"].toLong(); j >= 1; --j) {
          if (document(m, ole::Variant(j))["AttachedTemplate"].toString() == d)
            document(m, ole::Variant(j)).put("AttachedTemplate", ole::Variant(u""));
        }
        std::u16string chemin = m.mPathModele + d;
        ignoringErrors([&] { win::clearAttributes(chemin); });
        ignoringErrors([&] { win::deleteFile(chemin); });
      } else {
        std::u16string chemin = m.mPathDossier + d;
        ignoringErrors([&] { win::clearAttributes(chemin); });
        ignoringErrors([&] { win::deleteFile(chemin); });
      }
    }
  });
}

void FermeQuestion(ModuleState& m) {
  // 1. The Office balloon, then a dialog left open over Word.
  win::HWND bulle = win::FindWindowA("MSOBALLOON", nullptr);
  if (bulle != 0) {
    FermeFenetre(bulle);
    AttendreFinBulle(bulle);
  }
  FermeDialogue(m.mHandleLogiciel);

  // From here on every failing statement is skipped.
  ignoringErrors([&] { m.mSauveDemarrage = m.application()["ShowStartupDialog"].toLong(); });
  ignoringErrors([&] {
    m.mSauveVoletOffice =
        m.application()["CommandBars"].call("Item", {u"Task Pane"})["Visible"].toLong();
  });

  bool wordRepond = true;
  try {
    m.application()["Application"]["Windows"]["Count"];
  } catch (const ole::Error&) {
    wordRepond = false;
  }

  if (wordRepond) {
    if (conditionOrTrue([&] { return m.application()["Documents"]["Count"].toLong() != 0; })) {
      ignoringErrors([&] {
        m.application()["ActiveDocument"].put("ShowSpellingErrors",
                                              ole::Variant::boolean(m.mSauveOrthographe));
      });
      ignoringErrors([&] {
        m.application()["ActiveDocument"].put("ShowGrammaticalErrors",
                                              ole::Variant::boolean(m.mSauveGrammaire));
      });
    }

    if (conditionOrTrue([&] {
          return m.application()["ActiveDocument"]["MailMerge"]["MainDocumentType"].toLong() ==
                 wdFormLetters;
        })) {
      ignoringErrors([&] {
        m.application()["ActiveDocument"]["MailMerge"].put("MainDocumentType",
                                                           ole::Variant(wdNotAMergeDocument));
      });
    }

    // Each open document gets one pass, newest first. A document with a file behind it is
    // saved and closed, and reopened afterwards unless a password protects it (reopening would
    // stop on Word's password prompt); a document never saved is closed. The collection shrinks
    // as documents are closed, so the next one is the first after those whose close failed: a
    // document that could not be closed stays open ahead of the others, and is not passed again.
    int32_t n = 0;
    ignoringErrors([&] { n = m.application()["Documents"]["Count"].toLong(); });
    std::vector<std::u16string> noms(static_cast<size_t>(n < 0 ? 0 : n) + 1);
    int32_t restesOuverts = 0;
    for (int32_t passe = 1; passe <= n; ++passe) {
      const ole::Variant courant(restesOuverts + 1);
      bool ferme = false;
      auto fermer = [&](int32_t saveChanges) {
        ignoringErrors([&] {
          document(m, courant).call("Close", {ole::Variant(saveChanges)});
          ferme = true;
        });
      };
      if (conditionOrTrue([&] { return !document(m, courant)["Path"].toString().empty(); })) {
        if (conditionOrTrue([&] { return !document(m, courant)["HasPassword"].toBool(); }))
          ignoringErrors([&] { noms[passe] = document(m, courant)["FullName"].toString(); });
        fermer(wdSaveChanges);
      } else {
        fermer(wdDoNotSaveChanges);
      }
      if (!ferme) ++restesOuverts;
    }

    for (size_t i = 1; i < noms.size(); ++i) {
      if (noms[i].empty()) continue;
      ignoringErrors([&] { m.application()["Documents"].call("Open", {ole::Variant(noms[i])}); });
    }
  }

  ignoringErrors([&] { RestaureParamUser(m); });
  ignoringErrors([&] { Nettoyage(m); });
  ignoringErrors([&] { m.question().call("Fermer"); });
  m.mQuestion = nullptr;
}

void EnregistreDocuments(ModuleState& m) {
  reported(u"Module", u"EnregistreDocuments", [&] {
    int32_t n = m.application()["Documents"]["Count"].toLong();
    for (int32_t j = 1; j <= n; ++j) {
      const ole::Variant indice(j);
      if (document(m, indice)["Path"].toString().empty()) continue;
      if (!document(m, indice)["Saved"].toBool()) document(m, indice).call("Save");
    }
  });
}

}  // namespace k72058
