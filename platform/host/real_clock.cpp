// Real time on the host: a steady clock, and waits on a condition variable
// that the stop token wakes.
#include <thread>  // std::chrono clocks; <chrono> itself holds a literal GBK cannot encode
#include <condition_variable>

#include "platform/clock.h"
#include "platform/processes.h"

namespace kethra::platform {
namespace {

std::int64_t steady_ms() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

bool real_wait(std::int64_t ms, const std::stop_token& stop) {
  if (stop.stop_requested()) return false;
  if (ms <= 0) return true;
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  // The predicate is "stopped"; the wait returns it, false on the timeout.
  bool stopped = wake.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
  return !stopped && !stop.stop_requested();
}

}  // namespace

std::int64_t RealClock::now_ms() { return steady_ms(); }

bool RealClock::wait_ms(std::int64_t ms, std::stop_token stop) { return real_wait(ms, stop); }

bool pumping_wait_ms(std::int64_t ms, const std::stop_token& stop) {
  bool completed = real_wait(ms, stop);
  process_events();
  return completed;
}

}  // namespace kethra::platform
