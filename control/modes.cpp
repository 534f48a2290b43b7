/*
 * Keeps the process-wide mode table and the steps run before a mode. The accessors expose the
 * stored objects themselves, so a round or step replaced through them is what RunCityTasks will
 * call.
 */
#include "control/modes.h"

#include <array>

#include "control/flows/arena.h"
#include "control/flows/battle_steps.h"
#include "control/flows/city_tasks.h"
#include "control/flows/grinding.h"
#include "control/flows/login.h"
#include "control/flows/team.h"
#include "control/flows/tower.h"
#include "control/ui/controls.h"

namespace kethra::control {

namespace {

// The size is written out: raising it without adding a row leaves a row of null pointers.
std::array<ModeRow, 5> g_modes = {{
    {ui::kModeTowerRadio, play::ModeTower, "选择此项，请确保当前在【城内】或【开始挑战】画面中！", true, true,
     flows::RunTower},
    {ui::kModeTeamRadio, play::ModeTeam, nullptr, false, true, flows::PlayTeamRound},
    {ui::kModeArenaRadio, play::ModeArena, "选择此项，请确保当前在【城内】或【开始匹配】画面中！", false, true,
     flows::PlayArenaRound},
    {ui::kModeInstantBattleRadio, play::ModeInstantBattle, "选择此项，请确保当前在【战斗】画面中！", false, false,
     PlayInstantBattle},
    {ui::kModeGrindingRadio, play::ModeGrinding, "选择此项，请确保当前在【地图】画面中！并选中要刷的首个人物！", false, true,
     flows::PlayGrindingRound},
}};

RunSteps g_steps = {flows::RunLogin, flows::RunCityTaskBlock};

}  // namespace

std::span<ModeRow> mode_table() { return g_modes; }

RunSteps& run_steps() { return g_steps; }

// Returns after one battle; its row does not repeat, so the run then goes to its closing wait.
void PlayInstantBattle(flows::FlowContext& flow) { flows::PlayOneBattle(flow); }

}  // namespace kethra::control
