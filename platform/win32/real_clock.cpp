// Real time on Windows. Waits keep the calling thread's window messages
// flowing: an unnamed auto-reset waitable timer and a message-aware wait,
// in slices that look at the stop token.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/win32/message_pump.h"

namespace kethra::platform {
namespace {

// The wake mask of the message-aware wait: every input kind (QS_KEY ..
// QS_HOTKEY), as the assistant has always waited.
constexpr DWORD kWakeMask = 0xFF;

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Messages handled during one wait. A WM_QUIT met on the way is held back
// until the wait ends: posted again at once it would wake the wait again and
// again, and the thread would spin until the time is up.
class WaitPump {
 public:
  WaitPump() = default;
  ~WaitPump() {
    if (quit_seen_) win32::repost_quit(quit_code_);
  }
  WaitPump(const WaitPump&) = delete;
  WaitPump& operator=(const WaitPump&) = delete;
  void run() {
    int code = 0;
    if (win32::dispatch_pending_messages(&code)) {
      quit_seen_ = true;
      quit_code_ = code;
    }
  }

 private:
  bool quit_seen_ = false;
  int quit_code_ = 0;
};

// How often a wait looks at its stop token. A stop is noticed by polling,
// not by a stop callback that signals an event: the callback runs on the
// stopping thread, and a wait that its event ends at once destroys the
// callback while it still runs; the destructor then blocks on a semaphore
// that this runtime's threads library can fail to wake, and the waiting
// thread hangs for good. 20 ms keeps a pressed stop well inside what a user
// notices, while an idle wait wakes only 50 times a second for a few
// microseconds each.
constexpr DWORD kStopPollMs = 20;

// The fallback when no timer can be had: a message-aware wait with a
// deadline on the tick count.
bool deadline_wait(ULONGLONG deadline, const std::stop_token& stop, WaitPump& pump) {
  for (;;) {
    if (stop.stop_requested()) return false;
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) return true;
    DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, kStopPollMs));
    DWORD r = MsgWaitForMultipleObjects(0, nullptr, FALSE, slice, kWakeMask);
    if (r == WAIT_FAILED) Sleep(slice);
    pump.run();
  }
}

}  // namespace

std::int64_t RealClock::now_ms() { return static_cast<std::int64_t>(GetTickCount64()); }

bool RealClock::wait_ms(std::int64_t ms, std::stop_token stop) { return pumping_wait_ms(ms, stop); }

bool pumping_wait_ms(std::int64_t ms, const std::stop_token& stop) {
  if (stop.stop_requested()) return false;
  if (ms < 0) ms = 0;
  // The fallback's deadline counts from the start, so a failure midway does
  // not begin the whole wait again.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(ms);
  WaitPump pump;
  Handle timer(CreateWaitableTimerA(nullptr, FALSE, nullptr));
  if (!timer.get()) {
    std::fprintf(stderr, "CreateWaitableTimer failed: %lu\n", GetLastError());
    return deadline_wait(deadline, stop, pump);
  }
  LARGE_INTEGER due;
  due.QuadPart = static_cast<LONGLONG>(static_cast<double>(ms) * -10000.0);
  if (!SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) {
    std::fprintf(stderr, "SetWaitableTimer failed: %lu\n", GetLastError());
    return deadline_wait(deadline, stop, pump);
  }
  HANDLE handle = timer.get();
  for (;;) {
    DWORD r = MsgWaitForMultipleObjects(1, &handle, FALSE, kStopPollMs, kWakeMask);
    if (r == WAIT_OBJECT_0) return true;
    if (r == WAIT_FAILED) {
      std::fprintf(stderr, "MsgWaitForMultipleObjects failed: %lu\n", GetLastError());
      return deadline_wait(deadline, stop, pump);
    }
    if (r == WAIT_OBJECT_0 + 1) pump.run();
    if (stop.stop_requested()) return false;
  }
}

}  // namespace kethra::platform
