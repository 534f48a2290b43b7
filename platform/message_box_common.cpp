#include <mutex>

#include "platform/message_box.h"

namespace kethra::platform {

// The box of the system (or, on the host, the scripted one).
int show_system_message_box(const std::string& text, const std::string& caption, unsigned flags);
int show_system_message_box_until_stopped(const std::string& text, const std::string& caption, unsigned flags,
                                          const std::stop_token& stop);

namespace {

struct Handler {
  std::mutex mutex;
  MessageBoxHandler handler;
};

Handler& handler() {
  static Handler state;
  return state;
}

}  // namespace

void set_message_box_handler(MessageBoxHandler h) {
  std::lock_guard guard(handler().mutex);
  handler().handler = std::move(h);
}

int message_box(const std::string& text, const std::string& caption, unsigned flags) {
  MessageBoxHandler h;
  {
    std::lock_guard guard(handler().mutex);
    h = handler().handler;
  }
  if (h) return h(text, caption, flags);
  return show_system_message_box(text, caption, flags);
}

int message_box_until_stopped(const std::string& text, const std::string& caption, unsigned flags,
                              const std::stop_token& stop) {
  if (stop.stop_requested()) return 0;
  MessageBoxHandler h;
  {
    std::lock_guard guard(handler().mutex);
    h = handler().handler;
  }
  if (h) return stop.stop_requested() ? 0 : h(text, caption, flags);
  const int answer = show_system_message_box_until_stopped(text, caption, flags, stop);
  return stop.stop_requested() ? 0 : answer;
}

}  // namespace kethra::platform
