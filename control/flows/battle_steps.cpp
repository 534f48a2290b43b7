#include "control/flows/battle_steps.h"

#include "battle/stage_exit.h"

namespace kethra::control::flows {

battle::BattleOutcome PlayOneBattle(FlowContext& flow) { return battle::PlayBattle(flow.session, flow.battle_memory); }

void EndStage(FlowContext& flow, const battle::BattleOutcome& outcome, int retry_ms) {
  if (outcome.grey_screen) {
    battle::LeaveTower(flow.session, true);
    return;
  }
  // Given up only when the window went or the run was switched off: Pace
  // then says which.
  if (!battle::ExitTowerStageUntilDone(flow.session, retry_ms)) Pace(flow);
}

}  // namespace kethra::control::flows
