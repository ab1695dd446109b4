#pragma once
#include <cstdint>
#include <string>

#include "exercise/server_lifetime.h"
#include "host/host_interfaces.h"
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
  ole::HRESULT get_BravoNuance(int16_t* result) override;
  ole::HRESULT get_Complement(k90000::ComplementInfo** result) override;
  ole::HRESULT get_CauseErreur(std::u16string* result) override;
  ole::HRESULT get_ErreurGenerale(int16_t* result) override;
  ole::HRESULT Fermer() override;
  ole::HRESULT InitQuestion(int32_t ilQuestion, const std::u16string& isPathDossier,
                            ole::IDispatch** ioApplication, int32_t* ioHandleLogiciel,
                            const std::u16string& isPathModele) override;
  ole::HRESULT Quitter(ole::IDispatch** ioApplication, int32_t* ioHandleLogiciel) override;
  ole::HRESULT TestePoint() override;

  // The members of the class (what tests and the host tool inspect).
  const ModuleState& state() const { return state_; }

  std::u16string className() const override { return u"Module"; }
  static const ole::MemberTable<Module>& members();

 protected:
  void* interfaceFor(const ole::Guid& iid) override;

 private:
  ModuleState state_;
  LiveObject alive_;
};

}  // namespace k72058
