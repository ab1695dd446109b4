#include "platform/machine/machine.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
Machine* gCurrent = nullptr;
}

// A machine is in force from its construction to its destruction; machines nest.
Machine::Machine() : previous_(gCurrent) { gCurrent = this; }

Machine::~Machine() {
  // A service may reach other services while it is destroyed (a Word revoking its running
  // object): take each out of the list before destroying it, newest first.
  while (!services_.empty()) {
    Slot last = std::move(services_.back());
    services_.pop_back();
    last.ptr.reset();
  }
  gCurrent = previous_;
}

Machine& Machine::current() {
  if (!gCurrent) {
    std::fprintf(stderr, "no machine in force\n");
    std::abort();
  }
  return *gCurrent;
}

Machine* Machine::currentOrNull() { return gCurrent; }

}  // namespace platform
