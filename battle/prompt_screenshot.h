// Saving a prompt the battle does not know how to answer: the prompt strip is
// captured into the screenshot folder, named after the prompt text, so the
// user can see what the game asked. It is taken in the pass that logs the
// prompt, once while the prompt shows; a later showing of the same prompt,
// logged again, overwrites the earlier file.
#pragma once

#include <string_view>

#include "battle/battle_pass.h"
#include "battle/session_fwd.h"

namespace kethra::battle {

// The suffixes by who saved the prompt.
inline constexpr std::string_view kActivationSuffix = "_01.bmp";     // an unknown 是否发动 trigger
inline constexpr std::string_view kHeroSuffix = "_02.bmp";           // an unknown hero name
inline constexpr std::string_view kUnknownPromptSuffix = "_03.bmp";  // a prompt no routine claims

// In the pass that logged its prompt: captures the prompt strip into
// screenshot folder + prompt + suffix (the prompt made safe as a file name).
// In the later passes over the same prompt nothing. A failed capture is
// ignored.
void TakePromptScreenshot(play::Session& session, const BattlePass& pass, std::string_view suffix);

}  // namespace kethra::battle
