#pragma once
#include <cstdint>

#include "exercise/server_lifetime.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/unknown.h"

namespace k72058 {

// The class factory of Module, the library's only creatable class. It makes each instance
// through createModule() and hands out the interface asked for (IDispatch, _Module,
// AbstractModule, ...). Aggregation is refused.
class ModuleFactory : public ole::RefCounted<ole::IClassFactory> {
 public:
  ole::HRESULT K7_STDMETHODCALLTYPE QueryInterface(const ole::Guid& iid, void** out) override;
  ole::HRESULT K7_STDMETHODCALLTYPE CreateInstance(ole::IUnknown* outer, const ole::Guid& iid,
                                                   void** out) override;
  // Takes or gives back a server lock; E_UNEXPECTED for a give-back without a lock.
  ole::HRESULT K7_STDMETHODCALLTYPE LockServer(int32_t lock) override;

 private:
  LiveObject alive_;
};

}  // namespace k72058
