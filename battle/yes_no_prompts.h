// Answering the questions that begin with 是否: activations (是否发动 followed
// by a skill or an equipment piece) by a fixed table of trigger names, cards
// aimed at a player (是否为...) and the two 是否对 questions we always accept.
#pragma once

#include "battle/battle_pass.h"
#include "battle/session_fwd.h"

namespace kethra::battle {

// Answers the pass's prompt (it begins with 是否). An activation whose
// trigger is not in the table is saved as a prompt screenshot "_01.bmp".
void AnswerYesNoPrompt(play::Session& session, const BattlePass& pass);

}  // namespace kethra::battle
