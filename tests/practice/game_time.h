// Gaps of game time between two things the practice game saw. Every look at
// the screen costs the game a fraction of a millisecond (sim::kLookCostUs), so
// the gap between two clicks is the pauses between them plus the looks in
// between: a millisecond or two, far less than any pause of the flows or the
// battle, so a wrong pause still shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace kethra::testing {

// The most game time the looks between two pauses add.
inline constexpr std::int64_t kLooksBetweenPausesMs = 20;

// Success when `gap` is the `pauses` plus at most the looks between them.
inline ::testing::AssertionResult GapOfPauses(std::int64_t gap, std::int64_t pauses) {
  if (gap >= pauses && gap <= pauses + kLooksBetweenPausesMs) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "a gap of " << gap << " ms, where pauses of " << pauses
                                       << " ms and a few looks were due";
}

}  // namespace kethra::testing
