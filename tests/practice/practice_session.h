// A play session as the run context makes one, for tests and benchmarks: the
// automation object (the host component unless another is given), an action
// log in memory, the run settings, the stop, the running flag and the bound
// window, and the session over them.
//
// The session's clock is the given one with the session's own waits added
// up: game time also moves with every look at the practice game's screen,
// so what a routine waited by itself is this sum, not a difference of times.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "bridge/automation_wrapper.h"
#include "platform/processes.h"
#include "play/action_log.h"
#include "play/run_settings.h"
#include "platform/clock.h"
#include "play/session.h"

namespace kethra::testing {

// A clock that hands every call to `clock` and adds up the milliseconds of
// the waits that ran to their end.
class WaitTally final : public platform::Clock {
 public:
  explicit WaitTally(platform::Clock& clock) : clock_(clock) {}
  std::int64_t now_ms() override { return clock_.now_ms(); }
  bool wait_ms(std::int64_t ms, std::stop_token stop) override;
  std::int64_t waited_ms() const { return waited_.load(); }

 private:
  platform::Clock& clock_;
  std::atomic<std::int64_t> waited_{0};
};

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
  // Milliseconds the session has waited (its pauses, not its looks).
  std::int64_t waited_ms() const { return tally_.waited_ms(); }

  // What the session reads: change the settings before a routine runs.
  play::RunSettings settings;
  play::MemoryActionLog action_log;
  std::stop_source stop;
  std::atomic<bool> running{true};

 private:
  WaitTally tally_;
  bridge::AutomationWrapper automation_;
  std::atomic<platform::WindowHandle> bound_{0};
  std::optional<play::Session> session_;
};

}  // namespace kethra::testing
