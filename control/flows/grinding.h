// The stage grinding flow: one stage per call, from the stage challenge
// button through the hero choice (backup heroes only) and the battle to the
// stage exit.
#pragma once

#include "control/flows/flow_context.h"

namespace kethra::control::flows {

inline constexpr int kAfterStageChallengeMs = 5000;
inline constexpr int kAfterGrindingBattleMs = 15000;
inline constexpr int kGrindingStageExitRetryMs = 1000;
inline constexpr int kAfterGrindingStageMs = 5000;

void PlayGrindingRound(FlowContext& flow);

// 1 when the challenge button was clicked (and 5 s waited), else 0 at once.
int ClickStageChallenge(FlowContext& flow);

}  // namespace kethra::control::flows
