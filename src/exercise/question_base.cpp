#include "exercise/question_base.h"

#include "contract/remonte_erreur.h"

namespace k72058 {

QuestionBase::QuestionBase(QuestionIdentite identite) : mIdentite(std::move(identite)) {
  for (const auto& [source, dest] : mIdentite.fichiers)
    fichiersDeTravail()->addFichier(source, dest, false);
}

const ole::MemberTable<QuestionBase>& QuestionBase::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<QuestionBase> table{
      {"ComplementInfo", DISPID_ComplementInfo, MemberKind::Get,
       [](QuestionBase& q, Args&) {
         auto list = q.complementInfo();
         return list ? Variant(list->ref()) : Variant::nothing();
       }},
      {"FichiersDeTravail", DISPID_FichiersDeTravail, MemberKind::Get,
       [](QuestionBase& q, Args&) { return Variant(q.fichiersDeTravail()->ref()); }},
      {"PathDossierParDefaut", DISPID_PathDossierParDefaut, MemberKind::Get,
       [](QuestionBase& q, Args&) { return Variant(q.pathDossierParDefaut()); }},
      {"BravoNuance", DISPID_BravoNuance, MemberKind::Get,
       [](QuestionBase& q, Args&) { return Variant::boolean(q.bravoNuance()); }},
      {"CauseErreur", DISPID_CauseErreur, MemberKind::Get,
       [](QuestionBase& q, Args&) { return Variant(q.causeErreur()); }},
      {"Prepare",
       DISPID_Prepare,
       MemberKind::Method,
       [](QuestionBase& q, Args& a) {
         // iApplication comes by reference; Prepare reads it and leaves it as it was.
         q.prepare(a[0].toObject(), a[1].toString(), a.has(2) ? a[2].toString() : u"");
         return Variant();
       },
       {"iApplication", "isPathDossier", "isPathModele"},
       2},
      {"TestePoint", DISPID_TestePoint, MemberKind::Method,
       [](QuestionBase& q, Args&) {
         q.testePoint();
         return Variant();
       }},
      {"Fermer", DISPID_Fermer, MemberKind::Method,
       [](QuestionBase& q, Args&) {
         q.fermer();
         return Variant();
       }},
  };
  return table;
}

ole::ComPtr<FichiersDeTravail> QuestionBase::fichiersDeTravail() {
  if (!mFichiersDeTravail) mFichiersDeTravail = ole::make<FichiersDeTravail>();
  return mFichiersDeTravail;
}

void QuestionBase::prepare(const ole::ComPtr<ole::IDispatch>& iApplication,
                           const std::u16string& isPathDossier,
                           const std::u16string& isPathModele) {
  reported(nomClasse(), u"Prepare", [&] {
    mPathDossier = isPathDossier;
    mPathModele = isPathModele;
    InitDossierParDefaut();
    mApplication = iApplication;
    // The folder is expected to end with its separator: nothing is added between the two.
    application()["Documents"].call("Open", {mPathDossier + u"Inscriptions.doc"});
    application()["Documents"].call("Item", {u"Inscriptions.doc"}).call("Activate");
    if (mIdentite.vuePage) application()["ActiveWindow"]["View"].put("Type", ole::Variant(3));
  });
}

void QuestionBase::fermer() {
  mApplication.reset();
  mFichiersDeTravail.reset();
  mComplementInfo.reset();
}

void QuestionBase::nouveauComplementInfo() {
  mComplementInfo = ole::make<ComplementInfo>();
}

void QuestionBase::ajouteComplement(const std::u16string& texte) {
  ole::BStr chaine(texte);
  ole::check(mComplementInfo->hostInterface()->add(chaine.get(), 0));
}

// The dual interface: the same members, their errors turned into status codes.

ole::HRESULT K7_STDMETHODCALLTYPE
QuestionBase::get_ComplementInfo(k90000::ComplementInfo** result) {
  if (!result) return ole::E_POINTER;
  *result = mComplementInfo ? mComplementInfo->hostInterface().detach() : nullptr;
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::get_FichiersDeTravail(IFichiersDeTravail** result) {
  if (!result) return ole::E_POINTER;
  ole::ComPtr<IFichiersDeTravail> list(static_cast<IFichiersDeTravail*>(fichiersDeTravail().get()));
  *result = list.detach();
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::get_PathDossierParDefaut(ole::BSTR* result) {
  if (!result) return ole::E_POINTER;
  *result = ole::SysAllocStringLen(mPathDossierParDefaut.data(),
                                   static_cast<ole::UINT>(mPathDossierParDefaut.size()));
  return *result ? ole::S_OK : ole::E_OUTOFMEMORY;
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::get_BravoNuance(ole::VARIANT_BOOL* result) {
  if (!result) return ole::E_POINTER;
  *result = ole::toVariantBool(mBravoNuance);
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::get_CauseErreur(ole::BSTR* result) {
  if (!result) return ole::E_POINTER;
  *result =
      ole::SysAllocStringLen(mCauseErreur.data(), static_cast<ole::UINT>(mCauseErreur.size()));
  return *result ? ole::S_OK : ole::E_OUTOFMEMORY;
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::Prepare(ole::IDispatch** iApplication,
                                                        ole::BSTR isPathDossier,
                                                        ole::BSTR isPathModele) {
  try {
    ole::ComPtr<ole::IDispatch> app(iApplication ? *iApplication : nullptr);
    prepare(app, std::u16string(ole::bstrView(isPathDossier)),
            std::u16string(ole::bstrView(isPathModele)));
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::TestePoint() {
  try {
    testePoint();
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

ole::HRESULT K7_STDMETHODCALLTYPE QuestionBase::Fermer() {
  fermer();
  return ole::S_OK;
}

void* QuestionBase::interfaceFor(const ole::Guid& iid) {
  if (mIdentite.iid && iid == *mIdentite.iid) return static_cast<IQuestion*>(this);
  return nullptr;
}

}  // namespace k72058
