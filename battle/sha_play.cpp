#include "battle/sha_play.h"

namespace kethra::battle {

bool CanPlaySha(play::Session&) { return false; }
bool PlaySha(play::Session&) { return false; }
int CountHandCards(play::Session&) { return 6; }
void SelectHandCards(play::Session&, int) {}

}  // namespace kethra::battle
