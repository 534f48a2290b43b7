/*
 * Answers each opening of GAME.EXE with a fresh practice game, until the start limit makes it
 * refuse and request the stop instead.
 */
#include "control/host/game_launcher.h"

#include "platform/processes.h"

namespace kethra::control::host {

namespace {
constexpr const char* kGameProgram = "GAME.EXE";
}

GameLauncher::GameLauncher(sim::Scenario scenario, platform::Clock& clock, std::stop_source give_up)
    : scenario_(std::move(scenario)), clock_(clock), give_up_(std::move(give_up)) {
  platform::host_register_program(kGameProgram, [this](const std::string&) { return start(); });
}

GameLauncher::~GameLauncher() {
  platform::host_unregister_program(kGameProgram);
  game_.reset();
}

bool GameLauncher::start() {
  ++starts_;
  // Counted before the test: starts 1 to 3 pass, the fourth is refused and keeps the third game.
  if (gave_up()) {
    give_up_.request_stop();
    return false;
  }
  game_.reset();
  game_ = std::make_unique<sim::GameWindow>(std::make_shared<sim::Game>(scenario_), clock_);
  return true;
}

}  // namespace kethra::control::host
