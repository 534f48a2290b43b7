// The battle's share of a stage, as the flows call it: one battle played,
// and the two ways out of a tower or grinding stage afterwards.
#pragma once

#include "play/session.h"

namespace kethra::control::flows {

struct BattleEnd {
  bool grey_screen = false;  // the battle was left because the table turned grey
};

// Plays the battle on the screen; returns at once when none shows.
BattleEnd PlayOneBattle(play::Session& session);

// After a grey battle: leaves the tower through the leave button and its
// confirmation. 1 when the confirmation was clicked.
int LeaveTowerStage(play::Session& session, const BattleEnd& end);

// After a battle that ended normally: 1 once the stage exit panel was read
// and closed, 0 while it does not show.
int ExitStage(play::Session& session);

}  // namespace kethra::control::flows
