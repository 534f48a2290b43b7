// The small handlers of the main window: adding a tower task by "添加" or by
// Enter in the floor box, clearing the action log, and the "日常" check that
// governs the six city task boxes.
#pragma once

#include "control/run_context.h"

namespace kethra::control {

inline constexpr int kEnterKey = 13;

// 添加: appends a row from 编辑框1..4 and 编辑框6; 角1 to 角3 and the floor are
// required, else a message box and no row.
void AddTowerTask(RunContext& context);
// Enter in 编辑框6 adds the row and then empties the floor box, whether the
// row was added or refused; other keys do nothing.
void OnFloorBoxKeyDown(RunContext& context, int key_code, int modifiers);
void ClearActionLog(RunContext& context);
void OnDailyTasksClicked(RunContext& context);

}  // namespace kethra::control
