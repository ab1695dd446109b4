#include "exercise/fichiers_de_travail.h"

#include "host/type_library.h"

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

ole::HRESULT FichiersDeTravail::add(const std::u16string& siNomSource,
                                    const std::u16string& siNomDest, int16_t biModele) {
  try {
    addFichier(siNomSource, siNomDest, biModele != 0);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

ole::HRESULT FichiersDeTravail::count(int32_t* result) {
  if (!result) return ole::E_POINTER;
  *result = nombre();
  return ole::S_OK;
}

ole::HRESULT FichiersDeTravail::get_Item(int32_t noItem, Fichier* result) {
  if (!result) return ole::E_POINTER;
  try {
    *result = fichier(noItem);
    return ole::S_OK;
  } catch (const ole::Error& e) {
    return ole::reportError(e);
  }
}

void* FichiersDeTravail::interfaceFor(const ole::Guid& iid) {
  if (iid == IID__FichiersDeTravail) return static_cast<IFichiersDeTravail*>(this);
  return nullptr;
}

}  // namespace k72058
