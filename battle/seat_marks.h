// Target choice by the seat marks: the game marks every seat that may be
// chosen with the enemy or the friend colour.
#pragma once

#include "battle/session_fwd.h"

namespace kethra::battle {

// FindSeatMarks' modes.
inline constexpr int kEnemyMark = 0;
inline constexpr int kFriendMark = 1;

// Reads the colour at all 13 seat points first, then clicks the seats that
// carry the wanted mark (mode 1: friend; any other mode: enemy) in seat order
// until `count` were clicked (a count of 0 or less clicks every marked seat).
// Logs one found / not-found line; when no seat was clicked it clicks once at
// the unchanged pointer (undoing the card or skill the caller had clicked).
// Returns the number of seats clicked.
int FindSeatMarks(play::Session& session, int mode, int count = 1);

// Clicks the first seat with the wanted mark and, when there was one,
// confirms the dialog (AnswerDialog with kYes).
void ChooseSeatAndConfirm(play::Session& session, int mode);

}  // namespace kethra::battle
