#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/question_interface.h"
#include "exercise/complement_info.h"
#include "exercise/fichiers_de_travail.h"
#include "exercise/server_lifetime.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/late.h"

namespace k72058 {

// What sets one question class apart from the others, apart from its checks.
struct QuestionIdentite {
  const char16_t* nomClasse;  // "Question0401" ... "Question0423"
  // The work files, in order: NomSource -> NomDest (Modele is always False).
  std::vector<std::pair<std::u16string, std::u16string>> fichiers;
  // Whether Prepare puts the active window in print layout (View.Type 3).
  bool vuePage = true;
  // The default interface of the classes that the library's type library describes.
  std::optional<ole::Guid> iid;
};

// What the 23 question classes share: the work files registered at creation, Prepare, the
// verdict members and their getters, and Fermer. Each class adds its own TestePoint.
// Module reaches every member by name; the member table below is the same for all classes.
class QuestionBase : public ole::Dispatchable<QuestionBase, IQuestion> {
 public:
  static constexpr ole::DISPID DISPID_ComplementInfo = 0x68030004;
  static constexpr ole::DISPID DISPID_FichiersDeTravail = 0x68030003;
  static constexpr ole::DISPID DISPID_PathDossierParDefaut = 0x68030002;
  static constexpr ole::DISPID DISPID_BravoNuance = 0x68030001;
  static constexpr ole::DISPID DISPID_CauseErreur = 0x68030000;
  static constexpr ole::DISPID DISPID_Prepare = 0x60030007;
  static constexpr ole::DISPID DISPID_TestePoint = 0x60030008;
  static constexpr ole::DISPID DISPID_Fermer = 0x60030009;

  explicit QuestionBase(QuestionIdentite identite);

  std::u16string className() const override { return mIdentite.nomClasse; }
  // A public class's interface; an internal one is in no type library.
  const ole::Guid* describedBy() const override {
    return mIdentite.iid ? &*mIdentite.iid : nullptr;
  }
  static const ole::MemberTable<QuestionBase>& members();

  // The members, as Module calls them by name. The getters, Fermer and creation trap nothing.
  ole::ComPtr<ComplementInfo> complementInfo() const { return mComplementInfo; }
  ole::ComPtr<FichiersDeTravail> fichiersDeTravail();
  const std::u16string& pathDossierParDefaut() const { return mPathDossierParDefaut; }
  bool bravoNuance() const { return mBravoNuance; }
  const std::u16string& causeErreur() const { return mCauseErreur; }
  void prepare(const ole::ComPtr<ole::IDispatch>& iApplication, const std::u16string& isPathDossier,
               const std::u16string& isPathModele);
  // The question's own checks; each class writes it with its own failure style.
  virtual void testePoint() = 0;
  void fermer();

  // The dual interface
  ole::HRESULT K7_STDMETHODCALLTYPE get_ComplementInfo(k90000::ComplementInfo** result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_FichiersDeTravail(IFichiersDeTravail** result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_PathDossierParDefaut(ole::BSTR* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_BravoNuance(ole::VARIANT_BOOL* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_CauseErreur(ole::BSTR* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE Prepare(ole::IDispatch** iApplication, ole::BSTR isPathDossier,
                                            ole::BSTR isPathModele) override;
  ole::HRESULT K7_STDMETHODCALLTYPE TestePoint() override;
  ole::HRESULT K7_STDMETHODCALLTYPE Fermer() override;

 protected:
  void* interfaceFor(const ole::Guid& iid) override;

  const char16_t* nomClasse() const { return mIdentite.nomClasse; }
  // Word's Application received by Prepare.
  ole::Late application() const { return ole::Late(mApplication); }
  // Application.ActiveDocument, walked afresh at every call.
  ole::Late activeDocument() const { return application()["ActiveDocument"]; }
  // The first step of every evaluation: a new, empty complement list.
  void nouveauComplementInfo();
  // Appends a complementary string through the list's own add, with 0 as position.
  void ajouteComplement(const std::u16string& texte);

  ole::ComPtr<ole::IDispatch> mApplication;
  ole::ComPtr<FichiersDeTravail> mFichiersDeTravail;
  std::u16string mCauseErreur;
  bool mBravoNuance = false;
  std::u16string mPathDossier;
  std::u16string mPathModele;
  std::u16string mPathDossierParDefaut;
  ole::ComPtr<ComplementInfo> mComplementInfo;

 private:
  void InitDossierParDefaut() { mPathDossierParDefaut = mPathDossier; }

  QuestionIdentite mIdentite;
  LiveObject alive_;
};

}  // namespace k72058
