// Producing a 杀: a 杀 card, the 傲剑 skill with a red card, or the 芦叶枪 skill
// with two hand cards, tried in this order; and the two hand operations the
// battle shares (count the hand, select its first cards).
#pragma once

#include "battle/session_fwd.h"

namespace kethra::battle {

// True when one of the three sources is available now. Clicks and logs
// nothing.
bool CanPlaySha(play::Session& session);

// Clicks the first available source (for a skill also its cards) and logs
// what it played; a 杀 card's point becomes the session's last sha point.
// False when nothing was played; after 傲剑 without a red card the skill
// stays clicked and the pointer on it. The caller picks the target.
bool PlaySha(play::Session& session);

// The number of hand cards (0 to 6) from one colour sample; a sample that
// matches no known colour counts as 6.
int CountHandCards(play::Session& session);

// Clicks the first n hand card slots from the left, 100 ms apart; n of 0 or
// less clicks nothing.
void SelectHandCards(play::Session& session, int n);

}  // namespace kethra::battle
