// Answering the prompts about a trick card aimed at a player ("是否为自己受到
// 的决斗使用无懈可击" and its sisters): by whom it is aimed at (自己, 友方,
// 敌方) and which card it is, with a dialog answer or a group prompt button.
#pragma once

#include <string_view>

#include "battle/session_fwd.h"

namespace kethra::battle {

// Gives at most one answer to the battle's current prompt (blanks removed)
// and returns after its waits. A prompt that names no target or no card of
// its column gets no answer and no log line.
void AnswerTrickPrompt(play::Session& session, std::string_view current_prompt);

}  // namespace kethra::battle
