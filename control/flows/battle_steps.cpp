#include "control/flows/battle_steps.h"

#include "battle/stage_exit.h"
#include "play/primitives.h"

namespace kethra::control::flows {

namespace {
constexpr int kBattleWatchMs = 1000;
}

BattleEnd PlayOneBattle(play::Session& session) {
  // Until the battle loop is built: the battle plays itself while we watch.
  while (play::CheckLeaveButton(session) == 1) {
    if (play::BoundWindowGone(session)) break;
    play::DelayPumping(session, kBattleWatchMs);
  }
  return {};
}

int LeaveTowerStage(play::Session& session, const BattleEnd& end) {
  return battle::LeaveTower(session, end.grey_screen);
}

int ExitStage(play::Session& session) { return battle::ExitTowerStage(session); }

}  // namespace kethra::control::flows
