#include "battle/trick_answers.h"

namespace kethra::battle {

void AnswerTrickPrompt(play::Session&, std::string_view) {}

}  // namespace kethra::battle
