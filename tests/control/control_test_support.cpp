/*
 * Brings the assistant to a settled state for a test and takes it down again, closing the window
 * before the program is destroyed. pump_until runs window tasks on the calling thread between
 * checks of the condition.
 */
#include "control_test_support.h"

#include <thread>

#include "platform/files.h"

namespace kethra::control::testing {

OpenedAssistant::OpenedAssistant() : program(std::make_unique<Program>()) {
  window().open(ui::Presentation::Headless);
  window().activate();
  // Joining first ensures that tasks posted by the initialisation are already queued when
  // process_pending runs them.
  context().init_thread.join();
  window().process_pending();
}

OpenedAssistant::~OpenedAssistant() {
  if (window().is_open()) window().close();
  program.reset();
}

bool OpenedAssistant::pump_until(const std::function<bool()>& done, int real_ms) {
  for (int waited = 0; waited <= real_ms; ++waited) {
    window().process_pending();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::string file_text(const std::string& path) { return platform::read_file(path).value_or(""); }

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  // Continues after the whole match, so overlaps are not counted: "aa" occurs once in "aaa".
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) {
    ++count;
  }
  return count;
}

}  // namespace kethra::control::testing
