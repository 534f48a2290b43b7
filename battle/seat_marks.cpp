#include "battle/seat_marks.h"

namespace kethra::battle {

int FindSeatMarks(play::Session&, int, int) { return 0; }

}  // namespace kethra::battle
