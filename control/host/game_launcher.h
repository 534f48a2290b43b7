// The practice game as "打开游戏" starts it in a rehearsal: opening GAME.EXE
// from the settings folder starts a game on the rehearsal's scenario. A game
// that ends before the binding finds it is started again, as on Windows, but
// only a few times: then the binding is given up (the window's waits are
// stopped), where the window itself would go on trying every 2 s.
#pragma once

#include <memory>
#include <stop_token>

#include "platform/clock.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"

namespace kethra::control::host {

// Starts of the game a rehearsal allows: each start of a game that quits
// within the binding's 2 s wait is one, so three are enough to tell such a
// scenario from a slow start.
inline constexpr int kGameStartLimit = 3;

class GameLauncher {
 public:
  // Registers GAME.EXE with the host's programs; a start past the limit asks
  // `give_up` to stop.
  GameLauncher(sim::Scenario scenario, platform::Clock& clock, std::stop_source give_up);
  ~GameLauncher();  // closes the game and unregisters GAME.EXE
  GameLauncher(const GameLauncher&) = delete;
  GameLauncher& operator=(const GameLauncher&) = delete;

  // The game last started, nullptr before the first start.
  sim::GameWindow* game() { return game_.get(); }
  int starts() const { return starts_; }
  bool gave_up() const { return starts_ > kGameStartLimit; }

 private:
  bool start();

  sim::Scenario scenario_;
  platform::Clock& clock_;
  std::stop_source give_up_;
  std::unique_ptr<sim::GameWindow> game_;
  int starts_ = 0;
};

}  // namespace kethra::control::host
