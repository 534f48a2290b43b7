// One run of a given length in virtual time, as a user makes it: "启动",
// the time passes, "停止".
#pragma once

// <chrono> itself cannot be compiled to GBK (its unit suffixes); <thread>
// brings the durations used here.
#include <cstdint>
#include <thread>

#include "control/program.h"
#include "platform/clock.h"

namespace kethra::control::host {

// The real time a run may take, however little virtual time it lets pass:
// a worker that never waits (so time never passes) is stopped after it.
inline constexpr std::chrono::milliseconds kRealTimeLimit{120000};

struct RunOutcome {
  bool started = false;      // false: the start was refused
  bool cut_short = false;    // stopped at the real-time limit before its virtual time
  std::int64_t virtual_ms = 0;  // virtual time from 启动 to 停止 (or to the cut)
};

// On the window thread: presses 启动; when the run starts, lets `run_ms`
// milliseconds of `clock` pass (the worker is held at its first step past
// them, however fast it runs) or less when the worker ends by itself, then
// presses 停止, waits for the worker and runs the window's pending tasks.
// After `real_time_limit` of real time the run is stopped where it stands.
RunOutcome run_for_at_most(Program& program, platform::VirtualClock& clock, std::int64_t run_ms,
                           std::chrono::milliseconds real_time_limit = kRealTimeLimit);
// The same; false when the start was refused.
bool run_for(Program& program, platform::VirtualClock& clock, std::int64_t run_ms);

}  // namespace kethra::control::host
