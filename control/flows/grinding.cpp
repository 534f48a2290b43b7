/*
 * Plays one grinding stage from challenge button to stage exit, borrowing the hero choice and
 * start click from the tower flow.
 */
#include "control/flows/grinding.h"

#include "control/flows/battle_steps.h"
#include "control/flows/keys.h"
#include "control/flows/tower.h"
#include "play/primitives.h"

namespace kethra::control::flows {

void PlayGrindingRound(FlowContext& flow) {
  play::Session& session = flow.session;
  // Without the button nothing has been started, so the round ends before any wait.
  if (ClickStageChallenge(flow) == 0) return;
  // 0 keeps the tower table out of the choice: the backup heroes alone are used.
  ChooseHeroes(flow, 0);
  ClickStartGame(flow);
  // There is no time limit here; only the battle screen or an exception from Pace ends the wait.
  while (play::CheckLeaveButton(session) == 0) {
    Pace(flow);
    play::DelayPumping(session, kBattleScreenPollMs);
  }
  const battle::BattleOutcome outcome = PlayOneBattle(flow);
  play::DelayPumping(session, kAfterGrindingBattleMs);
  EndStage(flow, outcome, kGrindingStageExitRetryMs);
  play::DelayPumping(session, kAfterGrindingStageMs);
}

int ClickStageChallenge(FlowContext& flow) {
  if (play::ClickTemplate(flow.session, keys::kStageChallenge) == 0) return 0;
  play::DelayPumping(flow.session, kAfterStageChallengeMs);
  return 1;
}

}  // namespace kethra::control::flows
