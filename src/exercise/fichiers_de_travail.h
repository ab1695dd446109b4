#pragma once
#include <cstdint>
#include <string>

#include "contract/fichier.h"
#include "contract/fichiers_de_travail_interface.h"
#include "contract/type_library.h"
#include "exercise/growing_array.h"
#include "exercise/server_lifetime.h"
#include "platform/automation/dispatch.h"

namespace k72058 {

// A question's work files, numbered from 1, filled when the question is created. It only grows.
// Nothing is trapped: the overflow (6) of add and the subscript error (9) of Item reach the
// caller as they are.
class FichiersDeTravail : public ole::Dispatchable<FichiersDeTravail, IFichiersDeTravail> {
 public:
  static constexpr ole::DISPID DISPID_add = 0x60030001;
  static constexpr ole::DISPID DISPID_count = 0x60030002;
  static constexpr ole::DISPID DISPID_Item = 0x68030000;

  std::u16string className() const override { return u"FichiersDeTravail"; }
  const ole::Guid* describedBy() const override { return &IID__FichiersDeTravail; }
  static const ole::MemberTable<FichiersDeTravail>& members();

  // The members, for callers inside the component.
  void addFichier(const std::u16string& siNomSource, const std::u16string& siNomDest,
                  bool biModele);
  int32_t nombre() const { return mTableau.count(); }
  // A copy of the record at a position counted from 1 (0 gives the empty record).
  Fichier fichier(int32_t noItem) const { return mTableau.at(noItem); }

  // _FichiersDeTravail
  ole::HRESULT K7_STDMETHODCALLTYPE add(ole::BSTR siNomSource, ole::BSTR siNomDest,
                                        ole::VARIANT_BOOL biModele) override;
  ole::HRESULT K7_STDMETHODCALLTYPE count(ole::LONG* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_Item(ole::LONG noItem, FichierData* result) override;

 protected:
  void* interfaceFor(const ole::Guid& iid) override;

 private:
  GrowingArray<Fichier> mTableau;
  LiveObject alive_;
};

}  // namespace k72058
