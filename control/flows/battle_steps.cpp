#include "control/flows/battle_steps.h"

#include "battle/stage_exit.h"
#include "play/primitives.h"

namespace kethra::control::flows {

battle::BattleOutcome PlayOneBattle(FlowContext& flow) { return battle::PlayBattle(flow.session, flow.battle_memory); }

void EndStage(FlowContext& flow, const battle::BattleOutcome& outcome, int retry_ms) {
  if (outcome.grey_screen) {
    battle::LeaveTower(flow.session, true);
    return;
  }
  while (battle::ExitTowerStage(flow.session) != 1) {
    Pace(flow);
    play::DelayPumping(flow.session, retry_ms);
  }
}

}  // namespace kethra::control::flows
