// Plain clicks of the battle at fixed points: one MoveTo and one LeftClick,
// their results not looked at (the dialog points, seats, hand slots).
#pragma once

#include "play/geometry.h"
#include "play/session.h"

namespace kethra::battle {

// Moves the pointer to the point and clicks there once.
void ClickOnceAt(play::Session& session, play::Point point);
// Clicks once where the pointer stands.
void ClickOnceHere(play::Session& session);

}  // namespace kethra::battle
