// What a rehearsal reads from the folder's peizhi.ini before "打开游戏": every
// control of the control table that feeds an item of the file is set to the
// item's value, as a user would set it by hand (a click, typing, choosing an
// item), so the run's own SaveSettings writes the same values back.
//
// Where this differs from the window: the controls the window keeps disabled
// (the login, the city tasks, team play) are set too, each enabled for the
// moment of its action and greyed again, so that every flow can be rehearsed.
// An item the file lacks keeps the control as start-up left it.
#pragma once

#include <string>
#include <vector>

#include "control/ui/window.h"

namespace kethra::control::host {

// Sets the controls from the settings file at `settings_file` (GBK path), on
// the window thread. Returns the items it could not set (GBK, one line each,
// "游戏/侠胆=20"): values no control can hold, which keep the control as it was.
std::vector<std::string> set_controls_from_settings(ui::Window& window, const std::string& settings_file);

}  // namespace kethra::control::host
