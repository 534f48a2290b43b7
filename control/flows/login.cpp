/*
 * Gets past the login screens: one click on the first, then repeated tries for the enter button.
 */
#include "control/flows/login.h"

#include "control/flows/keys.h"
#include "play/primitives.h"

namespace kethra::control::flows {

namespace {
constexpr int kFirstScreenOffsetX = 20;
constexpr int kFirstScreenOffsetY = -120;
}  // namespace

void RunLogin(FlowContext& flow) {
  play::Session& session = flow.session;
  // A miss is ignored, so a game already past this screen goes straight to the enter button.
  play::ClickTemplate(session, keys::kLoginFirstScreen, kFirstScreenOffsetX, kFirstScreenOffsetY);
  for (;;) {
    Pace(flow);
    if (play::ClickTemplate(session, keys::kLoginEnter) > 0) break;
    play::DelayPumping(session, kLoginRetryMs);
  }
  play::DelayPumping(session, kLoginSettleMs);
}

}  // namespace kethra::control::flows
