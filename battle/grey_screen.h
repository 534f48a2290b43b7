// Whether the game has drawn the battle table in grey (the battle is over for
// us while its screen is still up).
#pragma once

#include <string_view>

#include "battle/session_fwd.h"

namespace kethra::battle {

// Mode 1 reads up to four sample points and is true when every sample is a
// neutral grey (red = green = blue) and not all four are white. A sample
// that is no colour at all (empty or malformed read, e.g. the window is
// gone) ends the test with false. Any other mode is false without a read.
bool IsScreenGreyed(play::Session& session, int mode);

// One sample: true for a well-formed "rrggbb" colour text whose three
// channels are equal.
bool is_neutral_grey(std::string_view colour);

}  // namespace kethra::battle
