#pragma once

#ifdef _WIN32
namespace cli {
// On Windows the host's thread joins COM's single-threaded apartment, as a Visual Basic host's
// does, for as long as the object lives; the system itself is the machine.
class HostPlatform {
 public:
  HostPlatform();
  ~HostPlatform();
  HostPlatform(const HostPlatform&) = delete;
  HostPlatform& operator=(const HostPlatform&) = delete;

 private:
  bool joined_ = false;
};
}  // namespace cli
#else
#include "platform/machine/machine.h"
namespace cli {
// On Linux the host runs on a machine of its own: the stand-ins of the system.
using HostPlatform = platform::Machine;
}  // namespace cli
#endif
