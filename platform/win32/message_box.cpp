#include <windows.h>

#include "platform/message_box.h"
#include "platform/text.h"

namespace kethra::platform {

int show_system_message_box(const std::string& text, const std::string& caption, unsigned flags) {
  return MessageBoxW(nullptr, gbk_to_wide(text).c_str(), gbk_to_wide(caption).c_str(), flags);
}

namespace {

// How often a shown box looks at its stop token. The box's own thread looks,
// from a thread timer that the box's message loop dispatches: a stop
// callback would run on the stopping thread, and one destroyed while it
// still runs (the box closing just then) blocks on a semaphore that this
// runtime's threads library can fail to wake, hanging the worker for good.
// 20 ms closes the box well before a user notices, at 50 idle wakes a second.
constexpr UINT kStopPollMs = 20;

// The box of the calling thread while message_box_until_stopped shows it:
// a CBT hook catches its window when it is activated, and the thread timer
// presses its closing button once a stop is requested. All of it runs on the
// box's own thread.
struct StoppableBox {
  const std::stop_token* stop = nullptr;
  HWND box = nullptr;
  bool closing = false;
  WPARAM closing_button = IDOK;
  HHOOK hook = nullptr;

  void close_if_stopped() {
    if (closing || box == nullptr || !stop->stop_requested()) return;
    closing = PostMessageW(box, WM_COMMAND, MAKEWPARAM(closing_button, BN_CLICKED), 0) != FALSE;
  }
};

thread_local StoppableBox* t_box = nullptr;

LRESULT CALLBACK catch_box(int code, WPARAM wparam, LPARAM lparam) {
  StoppableBox* box = t_box;
  if (code == HCBT_ACTIVATE && box != nullptr && box->box == nullptr) {
    box->box = reinterpret_cast<HWND>(wparam);
    // A stop that came before the window existed closes it now.
    box->close_if_stopped();
  }
  return CallNextHookEx(box != nullptr ? box->hook : nullptr, code, wparam, lparam);
}

void CALLBACK look_at_stop(HWND, UINT, UINT_PTR, DWORD) {
  if (t_box != nullptr) t_box->close_if_stopped();
}

WPARAM closing_button_of(unsigned flags) {
  switch (flags & 0xF) {
    case MB_YESNO: return IDNO;
    case MB_OK: return IDOK;
    default: return IDCANCEL;
  }
}

}  // namespace

int show_system_message_box_until_stopped(const std::string& text, const std::string& caption, unsigned flags,
                                          const std::stop_token& stop) {
  if (stop.stop_requested()) return 0;
  StoppableBox box;
  box.stop = &stop;
  box.closing_button = closing_button_of(flags);
  box.hook = SetWindowsHookExW(WH_CBT, catch_box, nullptr, GetCurrentThreadId());
  StoppableBox* const outer = t_box;  // a box shown from within another box's loop
  t_box = &box;
  const UINT_PTR timer = SetTimer(nullptr, 0, kStopPollMs, look_at_stop);
  const int answer = MessageBoxW(nullptr, gbk_to_wide(text).c_str(), gbk_to_wide(caption).c_str(), flags);
  if (timer != 0) KillTimer(nullptr, timer);
  t_box = outer;
  if (box.hook != nullptr) UnhookWindowsHookEx(box.hook);
  return answer;
}

}  // namespace kethra::platform
