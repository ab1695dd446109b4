#include "cli/host/host_platform.h"

#include <objbase.h>

namespace cli {

HostPlatform::HostPlatform() {
  // S_FALSE: the thread was in the apartment already, and leaves it once more at the end.
  joined_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

HostPlatform::~HostPlatform() {
  if (joined_) ::CoUninitialize();
}

}  // namespace cli
