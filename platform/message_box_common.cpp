#include <mutex>

#include "platform/message_box.h"

namespace kethra::platform {

// The box of the system (or, on the host, the scripted one).
int show_system_message_box(const std::string& text, const std::string& caption, unsigned flags);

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

}  // namespace kethra::platform
