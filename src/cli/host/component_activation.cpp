#include "cli/host/component_activation.h"

#include "platform/automation/activation.h"
#include "platform/automation/error.h"

namespace cli {

ole::ComPtr<k90000::AbstractModule> ComponentActivation::createModule() {
  ensureRegistered();
  ole::ComPtr<ole::IDispatch> object = ole::createObject(kModuleProgId);
  auto module = object.as<k90000::AbstractModule>(k90000::IID_AbstractModule);
  if (!module)
    throw ole::Error(430, u"k72058",
                     u"Class does not support Automation or does not support expected interface");
  return module;
}

}  // namespace cli
