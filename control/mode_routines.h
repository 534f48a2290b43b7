// The routines a run calls for each step of RunCityTasks: the login, the city
// task block and the rounds of every mode. Their bodies live in
// mode_stubs.cpp until the screen flows and battle play replace them.
#pragma once

#include "control/run_context.h"

namespace kethra::control {

void RunLogin(RunContext& context);
void RunCityTaskBlock(RunContext& context);
void RunTower(RunContext& context);
void PlayTeamRound(RunContext& context);
void PlayArenaRound(RunContext& context);
void PlayGrindingRound(RunContext& context);
void PlayBattle(RunContext& context);

}  // namespace kethra::control
