#pragma once
#include <cstdint>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"

// The interfaces the host's own type library (K90000) defines and the component implements.
// Dual interfaces: IUnknown, IDispatch, then the members in slot order.
namespace k90000 {

inline const ole::Guid LIBID_K90000 = ole::Guid::of("{B89DEBFB-53AC-11D3-9C0A-004033A65846}");
inline const ole::Guid IID_AbstractModule = ole::Guid::of("{B89DEBFE-53AC-11D3-9C0A-004033A65846}");
inline const ole::Guid IID_ComplementInfo = ole::Guid::of("{B89DEBFC-53AC-11D3-9C0A-004033A65846}");

// The host's view of the complement list. Slots 7 to 9.
struct ComplementInfo : ole::IDispatch {
  virtual ole::HRESULT add(const std::u16string& soChaine, int32_t noItem) = 0;  // 0x60030000
  virtual ole::HRESULT count(int32_t* result) = 0;                              // 0x60030001
  virtual ole::HRESULT item(int32_t noItem, std::u16string* result) = 0;        // 0 (default)

 protected:
  ~ComplementInfo() = default;
};

// What the host drives. Slots 7 to 14.
struct AbstractModule : ole::IDispatch {
  virtual ole::HRESULT get_BravoNuance(int16_t* result) = 0;              // 0x68030003
  virtual ole::HRESULT get_Complement(ComplementInfo** result) = 0;       // 0x68030002
  virtual ole::HRESULT get_CauseErreur(std::u16string* result) = 0;       // 0x68030001
  virtual ole::HRESULT get_ErreurGenerale(int16_t* result) = 0;           // 0x68030000
  virtual ole::HRESULT Fermer() = 0;                                      // 0x60030004
  virtual ole::HRESULT InitQuestion(int32_t ilQuestion, const std::u16string& isPathDossier,
                                    ole::IDispatch** ioApplication, int32_t* ioHandleLogiciel,
                                    const std::u16string& isPathModele) = 0;  // 0x60030005
  virtual ole::HRESULT Quitter(ole::IDispatch** ioApplication,
                               int32_t* ioHandleLogiciel) = 0;  // 0x60030006
  virtual ole::HRESULT TestePoint() = 0;                        // 0x60030007

 protected:
  ~AbstractModule() = default;
};

}  // namespace k90000
