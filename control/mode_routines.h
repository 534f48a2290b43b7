// The routines a run calls for each step of RunCityTasks: the login, the city
// task block and the rounds of every mode. Each gets the run context and the
// worker's session. Their bodies live in mode_stubs.cpp until the screen
// flows and battle play replace them.
#pragma once

#include "control/run_context.h"

namespace kethra::control {

void RunLogin(RunContext& context, play::Session& session);
void RunCityTaskBlock(RunContext& context, play::Session& session);
void RunTower(RunContext& context, play::Session& session);
void PlayTeamRound(RunContext& context, play::Session& session);
void PlayArenaRound(RunContext& context, play::Session& session);
void PlayGrindingRound(RunContext& context, play::Session& session);
void PlayBattle(RunContext& context, play::Session& session);

}  // namespace kethra::control
