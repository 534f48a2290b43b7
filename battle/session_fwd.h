// The play layer's session, as the battle routines take it: every routine
// receives the session first (automation object, clock and waits, stop token,
// action log, battle settings, catalogue, folders, bound window, last click
// and last sha point).
#pragma once

namespace kethra::play {
struct Session;
}
