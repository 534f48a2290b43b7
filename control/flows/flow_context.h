// What every screen flow works with: the play session (automation object,
// clock, stop, action log, run settings, catalogue, bound window, running
// flag) and the few things of the run beyond it: the tower row, the game
// window, the settings file and the question box.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <string>

#include "battle/battle_loop.h"
#include "platform/processes.h"
#include "play/session.h"

namespace kethra::control::flows {

struct FlowContext {
  play::Session& session;
  // 1-based row of the tower task table the tower flow stands at; the stop
  // writes it to the settings file.
  std::atomic<int>& tower_row;
  // The game's window (brought to the front before the floor is typed).
  platform::WindowHandle game_window = 0;
  // One item of the settings file peizhi.ini (the file the stop writes the
  // tower row to); the read gives "" when it is missing.
  std::function<std::string(const std::string& section, const std::string& key)> read_setting;
  std::function<void(const std::string& section, const std::string& key, const std::string& value)>
      write_setting;
  // A yes/no question to the user, shown from the worker. Its answer
  // (platform::kIdYes, ...), or 0 when a stop closed it.
  std::function<int(const std::string& text)> ask_yes_no;
  // What one battle leaves to the next of the run.
  battle::BattleMemory battle_memory{};
};

// The bound game window went away while a flow was waiting on it: the run
// cannot go on.
struct WindowLost : std::exception {
  const char* what() const noexcept override { return "the game window is gone"; }
};

// The run cannot go on, for the reason `status` gives: the run stops as at
// the stop button, and the status line shows it.
struct RunCannotGoOn : std::exception {
  explicit RunCannotGoOn(const char* status_text) : status(status_text) {}
  const char* what() const noexcept override { return status; }
  const char* status;  // GBK, a text of static storage
};

// The test at the top of every pass of a game-paced loop: throws
// platform::StopRequested when the stop was requested or the run was
// switched off, WindowLost when the bound window is gone.
void Pace(const FlowContext& flow);

}  // namespace kethra::control::flows
