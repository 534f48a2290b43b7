/*
 * Keeps the process-wide current clock and moves virtual time by hand, without sleeping. A virtual
 * wait goes through advance, which adds the time and then tells the observers; delay_ms waits on
 * whatever clock is current and turns a false result into a StopRequested exception. One lock
 * guards the choice of clock, another each virtual clock's time and observers, and neither is held
 * while a wait or an observer runs.
 */
#include "platform/clock.h"

#include <algorithm>
#include <thread>  // std::chrono clocks; <chrono> itself holds a literal GBK cannot encode

#include "platform/threads.h"

namespace kethra::platform {
namespace {

struct CurrentClock {
  std::mutex mutex;
  std::shared_ptr<Clock> clock;
  // Clocks replaced while another thread may still be inside one of their
  // calls are kept until the process ends.
  std::vector<std::shared_ptr<Clock>> retired;
};

CurrentClock& current() {
  static CurrentClock state;
  return state;
}

}  // namespace

std::int64_t system_time_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

VirtualClock::VirtualClock(std::int64_t start_ms) : now_(start_ms) {}

std::int64_t VirtualClock::now_ms() {
  std::lock_guard guard(mutex_);
  return now_;
}

bool VirtualClock::wait_ms(std::int64_t ms, std::stop_token stop) {
  if (stop.stop_requested()) return false;
  advance(ms);
  // An observer (the practice game) may have ended the run meanwhile.
  return !stop.stop_requested();
}

void VirtualClock::advance(std::int64_t ms) {
  // Observers are copied as shared pointers under the lock and called after it is released, so an
  // observer may itself call now_ms or remove_observer without deadlock. One removed during the
  // round is still called in that round.
  std::vector<std::shared_ptr<Observer>> observers;
  std::int64_t now = 0;
  {
    std::lock_guard guard(mutex_);
    // A negative wait counts as 0: advance(-5) leaves the time alone but still calls the
    // observers.
    now_ += std::max<std::int64_t>(ms, 0);
    now = now_;
    for (const auto& [id, observer] : observers_) observers.push_back(observer);
  }
  for (const auto& observer : observers) (*observer)(now);
}

int VirtualClock::add_observer(Observer observer) {
  std::lock_guard guard(mutex_);
  int id = next_id_++;
  observers_.emplace_back(id, std::make_shared<Observer>(std::move(observer)));
  return id;
}

void VirtualClock::remove_observer(int id) {
  std::lock_guard guard(mutex_);
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

Clock& current_clock() {
  auto& state = current();
  std::lock_guard guard(state.mutex);
  if (!state.clock) state.clock = std::make_shared<RealClock>();
  return *state.clock;
}

void set_current_clock(std::shared_ptr<Clock> clock) {
  auto& state = current();
  std::lock_guard guard(state.mutex);
  if (state.clock) state.retired.push_back(state.clock);
  state.clock = clock ? std::move(clock) : std::make_shared<RealClock>();
}

void delay_ms(std::int64_t ms, const std::stop_token& stop) {
  if (!current_clock().wait_ms(ms, stop)) throw StopRequested();
}

}  // namespace kethra::platform
