// Saving a prompt the battle does not know how to answer: the prompt strip is
// captured into the screenshot folder, named after the prompt text, so the
// user can see what the game asked. A later screenshot of the same prompt
// overwrites the earlier one.
#pragma once

#include <string_view>

#include "battle/session_fwd.h"

namespace kethra::battle {

// The suffixes by who saved the prompt.
inline constexpr std::string_view kActivationSuffix = "_01.bmp";     // an unknown 是否发动 trigger
inline constexpr std::string_view kHeroSuffix = "_02.bmp";           // an unknown hero name
inline constexpr std::string_view kUnknownPromptSuffix = "_03.bmp";  // a prompt no routine claims

// Captures the prompt strip into screenshot folder + prompt + suffix (the
// prompt made safe as a file name). A failed capture is ignored.
void TakePromptScreenshot(play::Session& session, std::string_view prompt, std::string_view suffix);

}  // namespace kethra::battle
