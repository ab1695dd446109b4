#pragma once
#include "cli/host/component_activation.h"
#include "cli/host/host_calls.h"
#include "cli/host/host_platform.h"
#include "cli/host/run_folder.h"
#include "cli/host/word_installation.h"

namespace cli {

// What every command that plays the host sets up first, in this order: a machine of its own (on
// Windows the system, the thread in COM's apartment) with the embedded Word installed, the run's
// folder, the component's activation from it and the host's calls on the Module that activation
// creates. Torn down in the reverse order.
struct HostSetup {
  HostPlatform machine;
  struct WordInstalled {
    WordInstalled() { installEmbeddedWord(); }
  } wordInstalled;
  RunFolder run;
  ComponentActivation activation{run};
  HostCalls host{[this] { return activation.createModule(); }};
};

}  // namespace cli
