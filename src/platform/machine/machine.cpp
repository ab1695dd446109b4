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
  while (!services_.empty()) services_.pop_back();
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
