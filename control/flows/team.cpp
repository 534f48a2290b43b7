/*
 * Plays one team game, choosing between a host and a guest path by whether the start button shows
 * grey. Both paths wait by polling until a mark disappears, then meet again at the battle. The
 * named steps are thin wrappers over two helpers, one that clicks and waits and one that only
 * looks.
 */
#include "control/flows/team.h"

#include "control/flows/battle_steps.h"
#include "control/flows/keys.h"
#include "play/primitives.h"

namespace kethra::control::flows {

namespace {

// The wait follows a hit only, so a missing button returns 0 without delay.
int click_and_wait(FlowContext& flow, const play::TemplateKey& key, int wait_ms) {
  if (play::ClickTemplate(flow.session, key) == 0) return 0;
  play::DelayPumping(flow.session, wait_ms);
  return 1;
}

int shows(FlowContext& flow, const play::TemplateKey& key) {
  return play::FindTemplate(flow.session, key) > 0 ? 1 : 0;
}

}  // namespace

void PlayTeamRound(FlowContext& flow) {
  play::Session& session = flow.session;
  // The entrance is the one click whose miss ends the round; the later clicks go on regardless of
  // their result.
  if (ClickTeamEntrance(flow) == 0) return;
  ClickQuickStart(flow);
  // The cell click already waits 800 ms, so the next step comes 5.8 s after it.
  ClickTeamGridCell(flow, kTeamRoomCell);
  play::DelayPumping(session, kAfterRoomCellMs);
  if (IsStartGameGrey(flow) == 1) {
    // Host: the room fills while the missing-role mark shows; the game then
    // starts the battle by itself.
    while (IsRoleMissing(flow) == 1) {
      Pace(flow);
      play::DelayPumping(session, kRoleMissingPollMs);
    }
    shows(flow, keys::kTeamStartGame);
    play::DelayPumping(session, kAfterHostWaitMs);
  } else {
    ClickReadyGame(flow);
    // A grey ready button means the guest is still waiting; the loop ends at the first search that
    // no longer finds it.
    while (IsReadyGrey(flow) == 1) {
      Pace(flow);
      play::DelayPumping(session, kReadyGreyPollMs);
    }
  }
  PlayOneBattle(flow);
  // The team stage's exit panel closes by itself.
  shows(flow, keys::kTeamStageExit);
  play::DelayPumping(session, kAfterTeamBattleMs);
}

int ClickTeamEntrance(FlowContext& flow) { return click_and_wait(flow, keys::kTeamEntrance, kAfterTeamStepMs); }
int ClickQuickStart(FlowContext& flow) { return click_and_wait(flow, keys::kQuickStart, kAfterTeamStepMs); }
int IsStartGameGrey(FlowContext& flow) { return shows(flow, keys::kStartGameGrey); }
int IsRoleMissing(FlowContext& flow) { return shows(flow, keys::kRoleMissing); }
int ClickReadyGame(FlowContext& flow) { return click_and_wait(flow, keys::kReadyGame, kAfterTeamStepMs); }
int IsReadyGrey(FlowContext& flow) { return shows(flow, keys::kReadyGrey); }

play::Point team_cell_point(int cell) {
  // The room's grid: 12 cells a row, cell 1 at (202, 346), 56 by 74 apart.
  constexpr int kCellsPerRow = 12;
  constexpr play::Point kFirstCell{202, 346};
  constexpr play::Point kPitch{56, 74};
  // Cells count from 1, so the last cell of a row has remainder 0 and needs its own case. Cell 16
  // gives column 4, row 2 and the point (370, 420); cell 12 gives column 12, row 1 and (818, 346).
  int column = cell % kCellsPerRow;
  if (column == 0) column = kCellsPerRow;
  int row = cell / kCellsPerRow;
  if (cell % kCellsPerRow != 0) row += 1;
  return {kFirstCell.x + kPitch.x * (column - 1), kFirstCell.y + kPitch.y * (row - 1)};
}

void ClickTeamGridCell(FlowContext& flow, int cell) {
  // Cells below 1 lie outside the grid: neither click nor wait happens.
  if (cell < 1) return;
  play::ClickAt(flow.session, team_cell_point(cell));
  play::DelayPumping(flow.session, kAfterTeamCellClickMs);
}

}  // namespace kethra::control::flows
