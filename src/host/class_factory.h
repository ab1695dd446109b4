#pragma once
#include <atomic>
#include <cstdint>

#include "platform/automation/dispatch.h"
#include "platform/automation/unknown.h"

namespace k72058 {

// The class factory of Module, the library's only creatable class. It makes each instance
// through createModule() and hands out the interface asked for (IDispatch, _Module,
// AbstractModule, ...). Aggregation is refused.
class ModuleFactory : public ole::RefCounted<ole::IClassFactory> {
 public:
  ModuleFactory();
  ~ModuleFactory() override;

  ole::HRESULT QueryInterface(const ole::Guid& iid, void** out) override;
  ole::HRESULT CreateInstance(ole::IUnknown* outer, const ole::Guid& iid, void** out) override;
  ole::HRESULT LockServer(int32_t lock) override;
};

// What keeps the library in use: class factories handed out and server locks taken
// (LockServer). DllCanUnloadNow answers S_OK only when it is zero.
std::atomic<int32_t>& serverLocks();

}  // namespace k72058
