#pragma once
#include <cstdint>
#include <string>

#include "contract/host_interfaces.h"
#include "contract/type_library.h"
#include "exercise/server_lifetime.h"
#include "platform/automation/dispatch.h"
#include "word/module_state.h"

namespace k72058 {

// The class the host creates: it implements the host interface AbstractModule and drives one
// exercise at a time (InitQuestion, TestePoint, the four getters, Fermer, Quitter). Its own
// default interface _Module has no members; AbstractModule is served both through its table of
// functions and by late binding. All calls on Word and on the question are by member name.
class Module : public ole::Dispatchable<Module, k90000::AbstractModule> {
 public:
  Module() = default;

  // AbstractModule, slots 7 to 14: errors become the status code plus the error information.
  ole::HRESULT K7_STDMETHODCALLTYPE get_BravoNuance(ole::VARIANT_BOOL* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_Complement(k90000::ComplementInfo** result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_CauseErreur(ole::BSTR* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE get_ErreurGenerale(ole::VARIANT_BOOL* result) override;
  ole::HRESULT K7_STDMETHODCALLTYPE Fermer() override;
  ole::HRESULT K7_STDMETHODCALLTYPE InitQuestion(ole::LONG ilQuestion, ole::BSTR isPathDossier,
                                                 ole::IDispatch** ioApplication,
                                                 ole::LONG* ioHandleLogiciel,
                                                 ole::BSTR isPathModele) override;
  ole::HRESULT K7_STDMETHODCALLTYPE Quitter(ole::IDispatch** ioApplication,
                                            ole::LONG* ioHandleLogiciel) override;
  ole::HRESULT K7_STDMETHODCALLTYPE TestePoint() override;

  // The members of the class (what tests and the host tool inspect).
  const ModuleState& state() const { return state_; }

  std::u16string className() const override { return u"Module"; }
  const ole::Guid* describedBy() const override { return &IID__Module; }
  static const ole::MemberTable<Module>& members();

 protected:
  void* interfaceFor(const ole::Guid& iid) override;

 private:
  ModuleState state_;
  LiveObject alive_;
};

}  // namespace k72058
