#include "cli/sim/sim_actions.h"

#include "platform/automation/error.h"

namespace cli {

Json SimActions::run(const script::SimStatement&) {
  // The embedded Word of this build has no sim controls yet.
  throw ole::Error(ole::vb::NoSuchMember, u"k72058",
                   u"The sim controls are not available in this build of the embedded Word.");
}

}  // namespace cli
