#include <windows.h>

#include <atomic>

#include "platform/message_box.h"
#include "platform/text.h"

namespace kethra::platform {

int show_system_message_box(const std::string& text, const std::string& caption, unsigned flags) {
  return MessageBoxW(nullptr, gbk_to_wide(text).c_str(), gbk_to_wide(caption).c_str(), flags);
}

namespace {

// The box of the calling thread while message_box_until_stopped shows it:
// a CBT hook catches its window when it is activated, so a stop from
// another thread can press its closing button.
struct StoppableBox {
  std::atomic<HWND> box{nullptr};
  std::atomic<bool> stopped{false};
  WPARAM closing_button = IDOK;
  HHOOK hook = nullptr;

  void close() const {
    const HWND window = box.load();
    if (window != nullptr) PostMessageW(window, WM_COMMAND, MAKEWPARAM(closing_button, BN_CLICKED), 0);
  }
};

thread_local StoppableBox* t_box = nullptr;

LRESULT CALLBACK catch_box(int code, WPARAM wparam, LPARAM lparam) {
  StoppableBox* box = t_box;
  if (code == HCBT_ACTIVATE && box != nullptr && box->box.load() == nullptr) {
    box->box = reinterpret_cast<HWND>(wparam);
    // A stop that came before the window existed closes it now.
    if (box->stopped.load()) box->close();
  }
  return CallNextHookEx(box != nullptr ? box->hook : nullptr, code, wparam, lparam);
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
  StoppableBox box;
  box.closing_button = closing_button_of(flags);
  box.hook = SetWindowsHookExW(WH_CBT, catch_box, nullptr, GetCurrentThreadId());
  t_box = &box;
  int answer = 0;
  {
    std::stop_callback on_stop(stop, [&box] {
      box.stopped = true;
      box.close();
    });
    if (!box.stopped.load()) {
      answer = MessageBoxW(nullptr, gbk_to_wide(text).c_str(), gbk_to_wide(caption).c_str(), flags);
    }
  }
  t_box = nullptr;
  if (box.hook != nullptr) UnhookWindowsHookEx(box.hook);
  return answer;
}

}  // namespace kethra::platform
