// The clock behind every wait. The assistant waits only through the current
// clock, so tests and the demo can make time virtual and the practice game
// advances with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <vector>

namespace kethra::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed point of this clock.
  virtual std::int64_t now_ms() = 0;
  // Waits `ms` milliseconds (<= 0: returns at once). Returns false when the
  // stop token ended the wait early (or was already set), true otherwise.
  virtual bool wait_ms(std::int64_t ms, std::stop_token stop) = 0;
};

// Real time. On Windows a wait is pumping_wait_ms (window messages keep
// being handled); on the host it waits on a condition variable woken by the
// stop token.
class RealClock final : public Clock {
 public:
  std::int64_t now_ms() override;
  bool wait_ms(std::int64_t ms, std::stop_token stop) override;
};

// Virtual time for tests and the demo: a wait advances the time at once by
// `ms` and calls every observer with the new time (outside the clock's lock,
// in the order they were added), so the practice game moves on with it.
// Thread-safe. A wait whose stop is already requested returns false at once
// without advancing.
class VirtualClock final : public Clock {
 public:
  using Observer = std::function<void(std::int64_t now_ms)>;

  explicit VirtualClock(std::int64_t start_ms = 0);
  std::int64_t now_ms() override;
  bool wait_ms(std::int64_t ms, std::stop_token stop) override;
  // Moves time forward by `ms` as a wait would (observers are called).
  void advance(std::int64_t ms);
  // Returns an id for remove_observer.
  int add_observer(Observer observer);
  void remove_observer(int id);

 private:
  std::mutex mutex_;
  std::int64_t now_;
  int next_id_ = 1;
  std::vector<std::pair<int, std::shared_ptr<Observer>>> observers_;
};

// Milliseconds since 1970-01-01 00:00 UTC by the system's calendar time. Not
// the current clock: this is the date, which no wait moves on.
std::int64_t system_time_ms();

// The process-wide clock (a RealClock until set). set_current_clock(nullptr)
// restores the RealClock. The clock set must outlive its use.
Clock& current_clock();
void set_current_clock(std::shared_ptr<Clock> clock);

// Waits on the current clock; throws StopRequested (threads.h) when the stop
// token ends the wait. The form every flow's delay uses.
void delay_ms(std::int64_t ms, const std::stop_token& stop);

// A message-aware wait of `ms` milliseconds. Windows: an unnamed auto-reset
// waitable timer with relative due time ms * -10000, MsgWaitForMultipleObjects
// with wake mask 0xFF, pending messages dispatched on every wake, the timer
// handle closed; a stop request signals an event included in the wait.
// Falls back to a message-pumping wait with a deadline when the timer cannot
// be created or set. Host: a real-time wait that runs process_events() after.
// False when the stop token ended the wait.
bool pumping_wait_ms(std::int64_t ms, const std::stop_token& stop);

}  // namespace kethra::platform
