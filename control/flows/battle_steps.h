// The battle's share of a stage, as the flows call it: one battle played,
// and the two ways out of a tower or grinding stage afterwards.
#pragma once

#include "battle/battle_loop.h"
#include "control/flows/flow_context.h"

namespace kethra::control::flows {

// Plays the battle on the screen with the run's battle memory; returns at
// once when none shows.
battle::BattleOutcome PlayOneBattle(FlowContext& flow);

// After the battle: leaves the tower when the table turned grey, else
// takes the stage exit (rewards read, panel closed), tried every `retry_ms`
// until it shows.
void EndStage(FlowContext& flow, const battle::BattleOutcome& outcome, int retry_ms);

}  // namespace kethra::control::flows
