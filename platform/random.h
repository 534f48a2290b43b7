// Random numbers and the tick count.
#pragma once

#include <cstdint>

namespace kethra::platform {

// Seeds the process-wide generator from the time (no argument) or a fixed
// seed (tests: a fixed seed gives a repeatable sequence).
void seed_random();
void seed_random(std::uint32_t seed);

// A random integer in [min, max], both included; the bounds may be given in
// either order. Thread-safe.
int random_int(int min, int max);

// Milliseconds from current_clock() (clock.h): real time since start-up, or
// the virtual time when tests set a VirtualClock.
std::int64_t tick_count();

}  // namespace kethra::platform
