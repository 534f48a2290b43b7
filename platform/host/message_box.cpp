// Message boxes on the host: nothing is shown and nothing blocks; the answer
// is the next one a test scripted, OK when none is, and every box is kept.
#include <deque>
#include <mutex>

#include "platform/message_box.h"

namespace kethra::platform {
namespace {

struct Boxes {
  std::mutex mutex;
  std::deque<int> answers;
  std::vector<ShownMessageBox> shown;
};

Boxes& boxes() {
  static Boxes state;
  return state;
}

}  // namespace

int show_system_message_box(const std::string& text, const std::string& caption, unsigned flags) {
  std::lock_guard guard(boxes().mutex);
  boxes().shown.push_back({text, caption, flags});
  if (boxes().answers.empty()) return kIdOk;
  int answer = boxes().answers.front();
  boxes().answers.pop_front();
  return answer;
}

// Never blocks, so a stop has nothing to close.
int show_system_message_box_until_stopped(const std::string& text, const std::string& caption, unsigned flags,
                                          const std::stop_token&) {
  return show_system_message_box(text, caption, flags);
}

void host_push_message_box_answer(int answer) {
  std::lock_guard guard(boxes().mutex);
  boxes().answers.push_back(answer);
}

std::vector<ShownMessageBox> host_message_boxes() {
  std::lock_guard guard(boxes().mutex);
  return boxes().shown;
}

void host_reset_message_boxes() {
  std::lock_guard guard(boxes().mutex);
  boxes().answers.clear();
  boxes().shown.clear();
}

}  // namespace kethra::platform
