// A budget of game time for one routine a test runs against the practice
// game. A routine that waits for something that never comes (a screen the
// game does not show, a battle that does not end) is stopped once the budget
// is spent, and the test fails there, saying what the routine was waiting
// for, instead of playing on until ctest gives up on it.
//
// It looks at the clock after every wait of the session (Session::after_wait),
// so it leaves the clock and what a look at it costs alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <utility>

#include <vector>

#include "platform/clock.h"
#include "platform/text.h"
#include "play/session.h"
#include "sim/transcript.h"

namespace kethra::testing {

// What a routine was last waiting for, by the game's transcript: the screen
// shown and the last searches it made (UTF-8).
inline std::string last_looks(const std::vector<sim::Entry>& transcript) {
  constexpr int kSearches = 3;
  std::string screen = "none";
  std::vector<std::string> searches;
  for (const sim::Entry& entry : transcript) {
    if (entry.kind == sim::EntryKind::screen) screen = entry.text;
    if (entry.kind == sim::EntryKind::search) searches.push_back(entry.text);
  }
  std::string text = "the game shows " + screen + "; the last searches were:";
  const std::size_t first = searches.size() > kSearches ? searches.size() - kSearches : 0;
  for (std::size_t i = first; i < searches.size(); ++i) text += "\n  " + searches[i];
  return platform::gbk_to_utf8(text);
}

class RunBudget {
 public:
  // `waiting_for` tells, when the budget is spent, what the routine was
  // waiting for (the game's last screen and searches, say). The stop it
  // requests ends the routine at its next wait, by platform::StopRequested.
  RunBudget(play::Session& session, std::stop_source stop, std::int64_t budget_ms,
            std::function<std::string()> waiting_for)
      : session_(session),
        stop_(std::move(stop)),
        budget_ms_(budget_ms),
        start_ms_(session.clock.now_ms()),
        waiting_for_(std::move(waiting_for)),
        previous_(session.after_wait) {
    session_.after_wait = [this] {
      if (previous_) previous_();
      check();
    };
  }
  ~RunBudget() { session_.after_wait = std::move(previous_); }
  RunBudget(const RunBudget&) = delete;
  RunBudget& operator=(const RunBudget&) = delete;

  bool spent() const { return spent_; }

 private:
  void check() {
    if (spent_ || session_.clock.now_ms() - start_ms_ < budget_ms_) return;
    spent_ = true;
    ADD_FAILURE() << "still running after " << budget_ms_ << " ms of game time; " << waiting_for_();
    stop_.request_stop();
  }

  play::Session& session_;
  std::stop_source stop_;
  std::int64_t budget_ms_;
  std::int64_t start_ms_;
  std::function<std::string()> waiting_for_;
  std::function<void()> previous_;
  bool spent_ = false;
};

}  // namespace kethra::testing
