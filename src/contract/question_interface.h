#pragma once
#include <cstdint>
#include <string>

#include "contract/fichiers_de_travail_interface.h"
#include "contract/host_interfaces.h"
#include "platform/automation/unknown.h"

namespace k72058 {

// The dual interface shared in shape by every question class (_Question0401 ... _Question0410,
// and the internal classes 0411 to 0423): IUnknown, IDispatch, then slots 7 to 14.
struct IQuestion : ole::IDispatch {
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_ComplementInfo(k90000::ComplementInfo** result) = 0;  // 0x68030004
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_FichiersDeTravail(IFichiersDeTravail** result) = 0;  // 0x68030003
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_PathDossierParDefaut(ole::BSTR* result) = 0;  // 0x68030002
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_BravoNuance(ole::VARIANT_BOOL* result) = 0;                                    // 0x68030001
  virtual ole::HRESULT K7_STDMETHODCALLTYPE get_CauseErreur(ole::BSTR* result) = 0;  // 0x68030000
  // isPathModele is optional: a null BSTR when the caller gives none.
  virtual ole::HRESULT K7_STDMETHODCALLTYPE Prepare(ole::IDispatch** iApplication,
                                                    ole::BSTR isPathDossier,
                                                    ole::BSTR isPathModele) = 0;  // 0x60030007
  virtual ole::HRESULT K7_STDMETHODCALLTYPE TestePoint() = 0;                     // 0x60030008
  virtual ole::HRESULT K7_STDMETHODCALLTYPE Fermer() = 0;                         // 0x60030009

 protected:
  ~IQuestion() = default;
};

}  // namespace k72058
