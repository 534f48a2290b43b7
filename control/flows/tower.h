// The tower flow: from wherever the game stands to the floor box, the floor
// chosen, the challenge started, the heroes chosen, the battle played and
// the stage left, row after row of the tower task table. Its steps are also
// used by the arena (LocateScreen) and grinding (ChooseHeroes,
// ClickStartGame) flows.
#pragma once

#include <string>

#include "control/flows/flow_context.h"

namespace kethra::control::flows {

inline constexpr int kAfterTowerEntranceMs = 5000;
inline constexpr int kAfterMallClickMs = 5000;
inline constexpr int kAfterStartChallengeMs = 8000;
inline constexpr int kBattleScreenPollMs = 2000;
inline constexpr int kTowerStageExitRetryMs = 2000;
inline constexpr int kBetweenTowerPassesMs = 10000;
inline constexpr int kAttemptsPerPass = 3;
// The backup hero grid has five rows: a prompt gets at most five candidates.
inline constexpr int kHeroCandidates = 5;

// The status line when the tower table of the run is empty (the task file
// could not be written or read back at the run's start, although the list
// shows rows): nothing can be played, and the run stops.
inline constexpr const char* kNoTowerTasksReadText = "未读到通天塔任务，挂机已停止！";

// Where LocateScreen found the game.
enum ScreenFound { kMainCityShown = 1, kTowerEntranceShown = 2, kNeitherShown = 3 };

// One call walks the table from the tower row: three attempts per pass, a
// pass every 10 s. In order the row starts from the one stored in the
// settings file (asking whether to go on from it) and advances after a
// row's third battle or a missing ticket; in reverse order it stays. Returns
// when the row lies beyond the table. An empty table throws RunCannotGoOn
// with kNoTowerTasksReadText: every call would return at once.
void RunTower(FlowContext& flow);

int IsFloorSelectScreen(FlowContext& flow);
// 1 main city, 2 tower entrance, 3 neither (and with `click` 1 the click
// 70 px right of the mall icon, 5 s after a hit).
int LocateScreen(FlowContext& flow, int click);
int ClickTowerEntrance(FlowContext& flow);
// Finds the floor box; in order types `floor` into it, in reverse order
// clicks the step below it. 1 when the box was found.
int SelectTowerFloor(FlowContext& flow, int floor, int reverse);
int CheckTicketMissing(FlowContext& flow);
int ClickStartChallenge(FlowContext& flow);
// The main hero and the three second heroes: with `in_order` 1 the first
// candidate of each prompt comes from the tower row, the others (and all
// of them with 0) from the backup hero grid.
void ChooseHeroes(FlowContext& flow, int in_order);
int ClickStartGame(FlowContext& flow);
// The key code of a digit: its value plus 48.
int DigitKeyCode(const std::string& digit);

// The question at the start of an in-order tower run.
std::string ContinueQuestion(int floor);

}  // namespace kethra::control::flows
