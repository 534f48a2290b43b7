/*
 * Gives the flows' loops one shared exit test; a stop takes precedence over a lost window.
 */
#include "control/flows/flow_context.h"

#include "platform/threads.h"

namespace kethra::control::flows {

void Pace(const FlowContext& flow) {
  play::CheckStop(flow.session);
  if (!flow.session.running.load()) throw platform::StopRequested();
  if (play::BoundWindowGone(flow.session)) throw WindowLost();
}

}  // namespace kethra::control::flows
