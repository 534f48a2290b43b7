// The answer buttons of the battle screen: confirm, play, discard and yes in
// the button row above the hand, the group prompt's confirm and cancel in the
// same row, and the dialog's fixed confirm/yes and cancel/no points.
//
// Every operation writes exactly one line to the action log and leaves the
// pointer where it clicked (callers click once more at the pointer to undo a
// selection).
#pragma once

#include "battle/session_fwd.h"

namespace kethra::battle {

// Each searches the button row for its button's two variants. find_only 0
// clicks the first hit; find_only 1 only looks. Found: logs the found line
// and waits 500 ms (in both forms) and returns true. Not found: logs the
// not-found line and returns false at once.
bool ClickConfirmButton(play::Session& session, int find_only = 0);
bool ClickPlayButton(play::Session& session, int find_only = 0);
bool ClickDiscardButton(play::Session& session, int find_only = 0);
bool ClickYesButton(play::Session& session, int find_only = 0);
// The group prompt's buttons (cards that hit everyone); same steps.
bool ClickGroupConfirmButton(play::Session& session, int find_only = 0);
bool ClickGroupCancelButton(play::Session& session, int find_only = 0);

// AnswerDialog's answers.
inline constexpr int kYes = 1;
inline constexpr int kNo = 0;

// Clicks the dialog's confirm/yes point for answer 1 and its cancel/no point
// for any other answer, without looking first; logs the answer and waits
// 500 ms.
void AnswerDialog(play::Session& session, int answer);

}  // namespace kethra::battle
