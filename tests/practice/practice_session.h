// A play session as the run context makes one, for tests and benchmarks: the
// automation object (the host component unless another is given), an action
// log in memory, the run settings, the stop, the running flag and the bound
// window, and the session over them.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "bridge/automation_wrapper.h"
#include "platform/processes.h"
#include "play/action_log.h"
#include "play/run_settings.h"
#include "play/session.h"

namespace kethra::platform {
class Clock;
}

namespace kethra::testing {

class PracticeSession {
 public:
  // `resource_folder` holds the unpacked resources and the dictionaries,
  // ending with "\".
  PracticeSession(platform::Clock& clock, const std::string& resource_folder, const std::string& screenshot_folder,
                  std::shared_ptr<bridge::Dispatch> object = nullptr);
  ~PracticeSession();
  PracticeSession(const PracticeSession&) = delete;
  PracticeSession& operator=(const PracticeSession&) = delete;

  // Binds `window` as the assistant does (display "normal", mouse "windows3",
  // keyboard "normal") and sets the three dictionaries of the resource
  // folder, dictionary 0 in use. Throws when the window does not bind.
  void bind(platform::WindowHandle window);

  play::Session& session() { return *session_; }
  bridge::AutomationWrapper& automation() { return automation_; }

  // What the session reads: change the settings before a routine runs.
  play::RunSettings settings;
  play::MemoryActionLog action_log;
  std::stop_source stop;
  std::atomic<bool> running{true};

 private:
  bridge::AutomationWrapper automation_;
  std::atomic<platform::WindowHandle> bound_{0};
  std::optional<play::Session> session_;
};

}  // namespace kethra::testing
