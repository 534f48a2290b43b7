// The login flow: clicks through the game's login screens before the city
// tasks and the mode begin.
#pragma once

#include "control/flows/flow_context.h"

namespace kethra::control::flows {

inline constexpr int kLoginRetryMs = 3000;
inline constexpr int kLoginSettleMs = 12000;

// Clicks the first screen (20 px right of and 120 px above its banner), then
// the enter button, every 3 s until it shows; waits 12 s after it.
void RunLogin(FlowContext& flow);

}  // namespace kethra::control::flows
