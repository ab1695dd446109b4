#pragma once
#include <cstdint>
#include <string>

#include "platform/automation/com_types.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/guid.h"

// The interfaces the host's own type library (K90000) defines and the component implements.
// Dual interfaces: IUnknown, IDispatch, then the members in slot order.
namespace k90000 {

inline const ole::Guid LIBID_K90000 = ole::Guid::of("{B89DEBFB-53AC-11D3-9C0A-004033A65846}");
inline const ole::Guid IID_AbstractModule = ole::Guid::of("{B89DEBFE-53AC-11D3-9C0A-004033A65846}");
inline const ole::Guid IID_ComplementInfo = ole::Guid::of("{B89DEBFC-53AC-11D3-9C0A-004033A65846}");

// The host's view of the complement list. Slots 7 to 9. The [in] BSTR stays the caller's; the
// BSTR item gives is the caller's to free.
struct ComplementInfo : ole::IDispatch {
  virtual ole::HRESULT K7_STDMETHODCALLTYPE add(ole::BSTR soChaine,
                                                ole::LONG noItem) = 0;     // 0x60030000
  virtual ole::HRESULT K7_STDMETHODCALLTYPE count(ole::LONG* result) = 0;  // 0x60030001
  virtual ole::HRESULT K7_STDMETHODCALLTYPE item(ole::LONG noItem,
                                                 ole::BSTR* result) = 0;  // 0 (default)

 protected:
  ~ComplementInfo() = default;
};

// What the host drives. Slots 7 to 14. The in/out IDispatch* carries a reference: the callee
// releases the one it replaces and AddRefs the one it gives back.
struct AbstractModule : ole::IDispatch {
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_BravoNuance(ole::VARIANT_BOOL* result) = 0;  // 0x68030003
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_Complement(ComplementInfo** result) = 0;                                       // 0x68030002
  virtual ole::HRESULT K7_STDMETHODCALLTYPE get_CauseErreur(ole::BSTR* result) = 0;  // 0x68030001
  virtual ole::HRESULT K7_STDMETHODCALLTYPE
  get_ErreurGenerale(ole::VARIANT_BOOL* result) = 0;       // 0x68030000
  virtual ole::HRESULT K7_STDMETHODCALLTYPE Fermer() = 0;  // 0x60030004
  virtual ole::HRESULT K7_STDMETHODCALLTYPE InitQuestion(ole::LONG ilQuestion,
                                                         ole::BSTR isPathDossier,
                                                         ole::IDispatch** ioApplication,
                                                         ole::LONG* ioHandleLogiciel,
                                                         ole::BSTR isPathModele) = 0;  // 0x60030005
  virtual ole::HRESULT K7_STDMETHODCALLTYPE Quitter(ole::IDispatch** ioApplication,
                                                    ole::LONG* ioHandleLogiciel) = 0;  // 0x60030006
  virtual ole::HRESULT K7_STDMETHODCALLTYPE TestePoint() = 0;                          // 0x60030007

 protected:
  ~AbstractModule() = default;
};

}  // namespace k90000
