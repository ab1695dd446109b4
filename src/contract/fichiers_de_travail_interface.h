#pragma once
#include "contract/fichier.h"
#include "platform/automation/com_types.h"
#include "platform/automation/unknown.h"

namespace k72058 {

// The dual interface _FichiersDeTravail (IID__FichiersDeTravail): IUnknown, IDispatch, then slots 7
// to 9.
struct IFichiersDeTravail : ole::IDispatch {
  virtual ole::HRESULT K7_STDMETHODCALLTYPE add(ole::BSTR siNomSource, ole::BSTR siNomDest,
                                                ole::VARIANT_BOOL biModele) = 0;  // 0x60030001
  virtual ole::HRESULT K7_STDMETHODCALLTYPE count(ole::LONG* result) = 0;         // 0x60030002
  // The record as the C struct, its BSTRs new ones that the caller frees (FichierData::clear).
  virtual ole::HRESULT K7_STDMETHODCALLTYPE get_Item(ole::LONG noItem,
                                                     FichierData* result) = 0;  // 0x68030000

 protected:
  ~IFichiersDeTravail() = default;
};

}  // namespace k72058
