#include "battle/buttons.h"

namespace kethra::battle {

bool ClickConfirmButton(play::Session&, int) { return false; }
bool ClickPlayButton(play::Session&, int) { return false; }
bool ClickDiscardButton(play::Session&, int) { return false; }
bool ClickYesButton(play::Session&, int) { return false; }
bool ClickGroupConfirmButton(play::Session&, int) { return false; }
bool ClickGroupCancelButton(play::Session&, int) { return false; }
void AnswerDialog(play::Session&, int) {}

}  // namespace kethra::battle
