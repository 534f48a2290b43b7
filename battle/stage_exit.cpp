#include "battle/stage_exit.h"

namespace kethra::battle {

int LeaveTower(play::Session&, bool) { return 0; }
int ExitTowerStage(play::Session&) { return 0; }
bool ExitTowerStageUntilDone(play::Session&, int) { return false; }

}  // namespace kethra::battle
