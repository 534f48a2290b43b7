// The team play flow: one team game per call, from the team entrance through
// the quick start and the room to the battle, as the room's host or a guest.
#pragma once

#include "control/flows/flow_context.h"
#include "play/geometry.h"

namespace kethra::control::flows {

inline constexpr int kAfterTeamStepMs = 5000;
inline constexpr int kAfterRoomCellMs = 5000;
inline constexpr int kRoleMissingPollMs = 8000;
inline constexpr int kAfterHostWaitMs = 10000;
inline constexpr int kReadyGreyPollMs = 10000;
inline constexpr int kAfterTeamBattleMs = 15000;
inline constexpr int kTeamRoomCell = 16;
inline constexpr int kAfterTeamCellClickMs = 800;

void PlayTeamRound(FlowContext& flow);

int ClickTeamEntrance(FlowContext& flow);
int ClickQuickStart(FlowContext& flow);
int IsStartGameGrey(FlowContext& flow);
int IsRoleMissing(FlowContext& flow);
int ClickReadyGame(FlowContext& flow);
int IsReadyGrey(FlowContext& flow);
// Clicks cell `cell` (from 1, 12 a row) of the team room's grid; 800 ms.
void ClickTeamGridCell(FlowContext& flow, int cell);
play::Point team_cell_point(int cell);

}  // namespace kethra::control::flows
