#include "control/host/run_for.h"

// <chrono> itself cannot be compiled to GBK (its unit suffixes); <thread> and
// <condition_variable> bring the clocks and durations used here.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "control/run_control.h"
#include "control/ui/window.h"

namespace kethra::control::host {

namespace {

constexpr auto kReleaseLimit = std::chrono::seconds(30);

// Parks the worker at the first clock step past the deadline until the stop
// has been pressed, so the run lasts exactly its virtual time however fast
// the worker goes.
class StopAlarm {
 public:
  StopAlarm(platform::VirtualClock& clock, std::int64_t deadline_ms)
      : clock_(clock), deadline_(deadline_ms), window_thread_(std::this_thread::get_id()) {
    id_ = clock_.add_observer([this](std::int64_t now) { on_time(now); });
  }
  ~StopAlarm() {
    release();
    clock_.remove_observer(id_);
  }
  StopAlarm(const StopAlarm&) = delete;
  StopAlarm& operator=(const StopAlarm&) = delete;

  bool rang() {
    std::lock_guard lock(mutex_);
    return rang_;
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    woken_.notify_all();
  }

 private:
  void on_time(std::int64_t now) {
    if (now < deadline_ || std::this_thread::get_id() == window_thread_) return;
    std::unique_lock lock(mutex_);
    if (released_) return;
    rang_ = true;
    woken_.wait_for(lock, kReleaseLimit, [this] { return released_; });
  }

  platform::VirtualClock& clock_;
  const std::int64_t deadline_;
  const std::thread::id window_thread_;
  int id_ = 0;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool rang_ = false;
  bool released_ = false;
};

}  // namespace

RunOutcome run_for_at_most(Program& program, platform::VirtualClock& clock, std::int64_t run_ms,
                           std::chrono::milliseconds real_time_limit) {
  ui::Window& window = program.window();
  RunContext& context = program.context();
  RunOutcome outcome;
  const std::int64_t start_ms = clock.now_ms();
  StopAlarm alarm(clock, start_ms + run_ms);
  window.click(ui::kStartButton);
  outcome.started = window.caption(ui::kStartButton) == kStopCaption;
  if (outcome.started) {
    const auto give_up = std::chrono::steady_clock::now() + real_time_limit;
    while (!alarm.rang() && context.worker.running()) {
      if (std::chrono::steady_clock::now() >= give_up) {
        outcome.cut_short = true;
        break;
      }
      window.process_pending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A run that stopped itself (the game window went away) shows 启动 again.
    window.process_pending();
    outcome.virtual_ms = clock.now_ms() - start_ms;
    if (window.caption(ui::kStartButton) == kStopCaption) window.click(ui::kStartButton);
  }
  alarm.release();
  context.worker.join();
  window.process_pending();
  return outcome;
}

bool run_for(Program& program, platform::VirtualClock& clock, std::int64_t run_ms) {
  return run_for_at_most(program, clock, run_ms).started;
}

}  // namespace kethra::control::host
