#pragma once
#include <cstdint>
#include <string>

#include "exercise/fichiers_de_travail.h"
#include "host/host_interfaces.h"
#include "platform/automation/unknown.h"

namespace k72058 {

// The dual interface shared in shape by every question class (_Question0401 ... _Question0410,
// and the internal classes 0411 to 0423): IUnknown, IDispatch, then slots 7 to 14.
struct IQuestion : ole::IDispatch {
  virtual ole::HRESULT get_ComplementInfo(k90000::ComplementInfo** result) = 0;  // 0x68030004
  virtual ole::HRESULT get_FichiersDeTravail(IFichiersDeTravail** result) = 0;   // 0x68030003
  virtual ole::HRESULT get_PathDossierParDefaut(std::u16string* result) = 0;     // 0x68030002
  virtual ole::HRESULT get_BravoNuance(int16_t* result) = 0;                     // 0x68030001
  virtual ole::HRESULT get_CauseErreur(std::u16string* result) = 0;              // 0x68030000
  virtual ole::HRESULT Prepare(ole::IDispatch** iApplication, const std::u16string& isPathDossier,
                               const std::u16string& isPathModele) = 0;  // 0x60030007
  virtual ole::HRESULT TestePoint() = 0;                                 // 0x60030008
  virtual ole::HRESULT Fermer() = 0;                                     // 0x60030009

 protected:
  ~IQuestion() = default;
};

}  // namespace k72058
