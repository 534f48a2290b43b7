#pragma once
// The scripted walk through every screen of the practice game, as a player
// would click it, writing a frame after each step.
#include <string>

#include "sim/game.h"
#include "tools/screens/report.h"

namespace kethra::tools {

// Plays the tour on a game made from the tour scenario; false when a step did
// not lead where it should (the message names the step).
bool run_tour(sim::Game& game, Report& report, std::string* message);

// Renders a scenario as it plays by itself: a frame every `step_ms` of game
// time for `total_ms`.
bool run_scenario_steps(sim::Game& game, Report& report, std::int64_t step_ms,
                        std::int64_t total_ms);

}  // namespace kethra::tools
