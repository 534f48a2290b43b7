// Real time on Windows. Waits keep the calling thread's window messages
// flowing: an unnamed auto-reset waitable timer and a message-aware wait.
#include <windows.h>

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

// Signals `event` when a stop is requested, for as long as it lives.
class StopEvent {
 public:
  explicit StopEvent(const std::stop_token& stop)
      : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        callback_(stop, [this] {
          if (event_.get()) SetEvent(event_.get());
        }) {}
  HANDLE get() const { return event_.get(); }

 private:
  Handle event_;
  std::stop_callback<std::function<void()>> callback_;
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

// The fallback when no timer can be had: a message-aware wait with a
// deadline on the tick count.
bool deadline_wait(std::int64_t ms, const std::stop_token& stop, HANDLE stop_event,
                   WaitPump& pump) {
  ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(ms > 0 ? ms : 0);
  for (;;) {
    if (stop.stop_requested()) return false;
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) return true;
    DWORD left = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 0x7FFFFFFF));
    DWORD r = stop_event
                  ? MsgWaitForMultipleObjects(1, &stop_event, FALSE, left, kWakeMask)
                  : MsgWaitForMultipleObjects(0, nullptr, FALSE, left, kWakeMask);
    if (r == WAIT_FAILED) Sleep(std::min<DWORD>(left, 10));
    pump.run();
  }
}

}  // namespace

std::int64_t RealClock::now_ms() { return static_cast<std::int64_t>(GetTickCount64()); }

bool RealClock::wait_ms(std::int64_t ms, std::stop_token stop) { return pumping_wait_ms(ms, stop); }

bool pumping_wait_ms(std::int64_t ms, const std::stop_token& stop) {
  if (stop.stop_requested()) return false;
  WaitPump pump;
  StopEvent stop_event(stop);
  Handle timer(CreateWaitableTimerA(nullptr, FALSE, nullptr));
  if (!timer.get()) {
    std::fprintf(stderr, "CreateWaitableTimer failed: %lu\n", GetLastError());
    return deadline_wait(ms, stop, stop_event.get(), pump);
  }
  LARGE_INTEGER due;
  due.QuadPart = static_cast<LONGLONG>(static_cast<double>(ms) * -10000.0);
  if (!SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) {
    std::fprintf(stderr, "SetWaitableTimer failed: %lu\n", GetLastError());
    return deadline_wait(ms, stop, stop_event.get(), pump);
  }
  HANDLE handles[2] = {timer.get(), stop_event.get()};
  DWORD count = stop_event.get() ? 2 : 1;
  for (;;) {
    DWORD r = MsgWaitForMultipleObjects(count, handles, FALSE, INFINITE, kWakeMask);
    if (r == WAIT_OBJECT_0) return true;
    if (count == 2 && r == WAIT_OBJECT_0 + 1) return false;
    if (r == WAIT_FAILED) {
      std::fprintf(stderr, "MsgWaitForMultipleObjects failed: %lu\n", GetLastError());
      return deadline_wait(ms, stop, stop_event.get(), pump);
    }
    pump.run();
    if (stop.stop_requested()) return false;
  }
}

}  // namespace kethra::platform
