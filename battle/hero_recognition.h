// Prompts that begin with a hero's name in brackets, 【name】, asking whether
// to use 药 on that hero. The name is checked against the game's heroes and
// units (an unknown name is saved as a prompt screenshot "_02.bmp"); the
// answer follows the 药 setting alone.
#pragma once

#include <string_view>

#include "battle/battle_pass.h"
#include "battle/session_fwd.h"

namespace kethra::battle {

// True for a name of the game's hero and unit table, compared exactly.
bool IsKnownHero(std::string_view name);

// Answers the pass's prompt (it begins with 【); a prompt that does not ask
// about 使用药 gets no answer and no screenshot.
void AnswerHeroPrompt(play::Session& session, const BattlePass& pass);

}  // namespace kethra::battle
