// One run of a given length in virtual time, as a user makes it: "启动",
// the time passes, "停止".
#pragma once

#include <cstdint>

#include "control/program.h"
#include "platform/clock.h"

namespace kethra::control::host {

// On the window thread: presses 启动; when the run starts, lets `run_ms`
// milliseconds of `clock` pass (the worker is held at its first step past
// them, however fast it runs) or less when the worker ends by itself, then
// presses 停止, waits for the worker and runs the window's pending tasks.
// Returns false when the start was refused. A worker that never waits (so
// time never passes) is stopped after two minutes of real time.
bool run_for(Program& program, platform::VirtualClock& clock, std::int64_t run_ms);

}  // namespace kethra::control::host
