// The run modes, one row each: the radio button that chooses it (its
// settings item is the button's section and key in the control table), the
// settings flag it sets, the hint start-up attaches to the button, whether
// the tower's order buttons apply, and the round the run plays. The settings
// save and load, the window's mode handlers, start-up's hints and the mode
// loop of RunCityTasks all walk this one table, in its order (the first
// checked button, the first "真" and the first set flag decide).
#pragma once

#include <span>

#include "control/flows/flow_context.h"
#include "play/run_settings.h"

namespace kethra::control {

struct ModeRow {
  const char* radio_button;
  play::SettingsFlag flag;
  const char* hint;    // nullptr: none
  bool order_buttons;  // the tower's 顺序 / 逆序 buttons are usable
  bool repeats;        // the round runs again while the run is on, else once
  void (*round)(flows::FlowContext& flow);
};

// The table. Mutable so that tests can put other rounds in; everything else
// only reads it.
std::span<ModeRow> mode_table();

// The run's steps before its mode: the login and the city task block, each
// run when its setting is on. Mutable for tests, like the mode table.
struct RunSteps {
  void (*login)(flows::FlowContext& flow);
  void (*city_tasks)(flows::FlowContext& flow);
};
RunSteps& run_steps();

// The instant battle: the battle on the screen, once.
void PlayInstantBattle(flows::FlowContext& flow);

}  // namespace kethra::control
