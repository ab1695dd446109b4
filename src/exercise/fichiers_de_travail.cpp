#include "exercise/fichiers_de_travail.h"

#include "contract/type_library.h"

namespace k72058 {

const ole::MemberTable<FichiersDeTravail>& FichiersDeTravail::members() {
  using ole::Args;
  using ole::MemberKind;
  using ole::Variant;
  static const ole::MemberTable<FichiersDeTravail> table{
      {"add",
       DISPID_add,
       MemberKind::Method,
       [](FichiersDeTravail& self, Args& a) {
         self.addFichier(a[0].toString(), a[1].toString(), a[2].toBool());
         return Variant();
       },
       {"siNomSource", "siNomDest", "biModele"},
       3},
      {"count", DISPID_count, MemberKind::Method,
       [](FichiersDeTravail& self, Args&) { return Variant(self.nombre()); }},
      {"Item",
       DISPID_Item,
       MemberKind::Get,
       [](FichiersDeTravail& self, Args& a) { return self.fichier(a[0].toLong()).toVariant(); },
       {"noItem"},
       1},
  };
  return table;
}

void FichiersDeTravail::addFichier(const std::u16string& siNomSource,
                                   const std::u16string& siNomDest, bool biModele) {
  mTableau.add(Fichier{siNomSource, siNomDest, biModele});
}

ole::HRESULT K7_STDMETHODCALLTYPE FichiersDeTravail::add(ole::BSTR siNomSource, ole::BSTR siNomDest,
                                                         ole::VARIANT_BOOL biModele) {
  try {
    addFichier(std::u16string(ole::bstrView(siNomSource)), std::u16string(ole::bstrView(siNomDest)),
               biModele != 0);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  } catch (const std::bad_alloc&) {
    return ole::E_OUTOFMEMORY;
  }
}

ole::HRESULT K7_STDMETHODCALLTYPE FichiersDeTravail::count(ole::LONG* result) {
  if (!result) return ole::E_POINTER;
  *result = nombre();
  return ole::S_OK;
}

ole::HRESULT K7_STDMETHODCALLTYPE FichiersDeTravail::get_Item(ole::LONG noItem,
                                                              FichierData* result) {
  if (!result) return ole::E_POINTER;
  *result = FichierData{};
  try {
    *result = fichier(noItem).toData();
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  } catch (const std::bad_alloc&) {
    return ole::E_OUTOFMEMORY;
  }
}

void* FichiersDeTravail::interfaceFor(const ole::Guid& iid) {
  if (iid == IID__FichiersDeTravail) return static_cast<IFichiersDeTravail*>(this);
  return nullptr;
}

}  // namespace k72058
