// The end of a tower or grinding stage after the battle: leaving the tower
// when the table turned grey, or the stage exit panel with its rewards.
#pragma once

#include "battle/session_fwd.h"

namespace kethra::battle {

// Waits 20 s; with `grey_screen` set (the last battle was left on a grey
// table) clicks the battle screen's leave button, waits 2 s and clicks the
// leave-tower confirmation. 1 when the confirmation was found and clicked
// (then 5 s were waited), else 0. Logs nothing.
int LeaveTower(play::Session& session, bool grey_screen);

// When the stage exit panel shows: reads the three reward slots, logs one
// line per reward ("name count"), saves a screenshot of every reward it does
// not recognise into the screenshot folder, and clicks 退出关卡. 1 when the
// button was clicked (then 5 s were waited), 0 when the panel was not shown
// or the button was gone at the second search.
int ExitTowerStage(play::Session& session);

// The stage exit as the tower (every 2 s) and grinding (every 1 s) take it:
// calls ExitTowerStage every `retry_ms` until it returns 1. False when the
// bound window went away or the run was switched off first; a stop ends it
// like every wait.
bool ExitTowerStageUntilDone(play::Session& session, int retry_ms);

}  // namespace kethra::battle
