// `sim` on Windows: the Word server is a process of its own, and its sim controls are reached
// through a channel of the server's; this build of the tool has none, so every sim statement
// answers with an error saying so (the session goes on).
#include "cli/sim/sim_actions.h"
#include "platform/automation/error.h"

namespace cli {

Json SimActions::run(const script::SimStatement&) {
  throw ole::Error(ole::vb::InvalidProcedureCall, u"k72058",
                   u"sim statements are not available in this Windows build of the tool: the "
                   u"Word server's control channel is missing.");
}

}  // namespace cli
