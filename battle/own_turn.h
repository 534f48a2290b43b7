// Our play phase (the prompt "请出牌..."): each pass tries one play group,
// chosen by the pass counter, so that six passes in a row try every group
// once: equipment, trick cards without a target, 药, 决斗, 画地为牢, and the
// hero skills with 杀. Every such pass ends with the colour test that ends
// the phase once the hand is spent.
#pragma once

#include "battle/battle_pass.h"
#include "battle/session_fwd.h"

namespace kethra::battle {

void PlayOwnTurn(play::Session& session, const BattlePass& pass);

}  // namespace kethra::battle
