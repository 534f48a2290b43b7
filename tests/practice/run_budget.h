// A budget of game time for one routine a test runs against the practice
// game. A routine that waits for something that never comes (a screen the
// game does not show, a battle that does not end) is stopped once the budget
// is spent, and the test fails there, saying what the routine was waiting
// for, instead of playing on until ctest gives up on it.
//
// It looks at the clock after every wait of the session (Session::after_wait),
// so it leaves the clock and what a look at it costs alone. Given the
// session's component through a CountedObject, it also ends a routine that
// looks and looks without ever waiting (game time then never moves on).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <stop_token>
#include <string>
#include <utility>

#include <vector>

#include "bridge/dispatch.h"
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

// The session's component, with every call counted on its way through.
class CountedObject final : public bridge::Dispatch {
 public:
  explicit CountedObject(std::shared_ptr<bridge::Dispatch> inner) : inner_(std::move(inner)) {}
  bool get_id(std::string_view name, std::int32_t& id) override { return inner_->get_id(name, id); }
  bool invoke(std::int32_t id, std::span<bridge::Arg> args, bridge::ResultKind want, bridge::Reply& reply) override {
    if (on_call) on_call();
    return inner_->invoke(id, args, want, reply);
  }
  // Run before each call; empty: nothing.
  std::function<void()> on_call;

 private:
  std::shared_ptr<bridge::Dispatch> inner_;
};

class RunBudget {
 public:
  // No routine of the tests makes this many component calls in a row
  // without a wait between them.
  static constexpr int kMostCallsWithoutAWait = 2000;

  // `waiting_for` tells, when the budget is spent, what the routine was
  // waiting for (the game's last screen and searches, say). The stop it
  // requests ends the routine at its next wait, by platform::StopRequested.
  RunBudget(play::Session& session, std::stop_source stop, std::int64_t budget_ms,
            std::function<std::string()> waiting_for, CountedObject* calls = nullptr)
      : session_(session),
        calls_(calls),
        stop_(std::move(stop)),
        budget_ms_(budget_ms),
        start_ms_(session.clock.now_ms()),
        waiting_for_(std::move(waiting_for)),
        previous_(session.after_wait) {
    session_.after_wait = [this] {
      if (previous_) previous_();
      calls_without_a_wait_ = 0;
      check();
    };
    if (calls_ != nullptr) {
      calls_->on_call = [this] {
        if (++calls_without_a_wait_ == kMostCallsWithoutAWait) {
          spend(std::to_string(kMostCallsWithoutAWait) + " calls to the game without a wait between them");
        }
      };
    }
  }
  ~RunBudget() {
    session_.after_wait = std::move(previous_);
    if (calls_ != nullptr) calls_->on_call = nullptr;
  }
  RunBudget(const RunBudget&) = delete;
  RunBudget& operator=(const RunBudget&) = delete;

  bool spent() const { return spent_; }

 private:
  void check() {
    if (session_.clock.now_ms() - start_ms_ < budget_ms_) return;
    spend("still running after " + std::to_string(budget_ms_) + " ms of game time");
  }
  void spend(const std::string& how) {
    if (spent_) return;
    spent_ = true;
    ADD_FAILURE() << how << "; " << waiting_for_();
    stop_.request_stop();
  }

  play::Session& session_;
  CountedObject* calls_;
  int calls_without_a_wait_ = 0;
  std::stop_source stop_;
  std::int64_t budget_ms_;
  std::int64_t start_ms_;
  std::function<std::string()> waiting_for_;
  std::function<void()> previous_;
  bool spent_ = false;
};

}  // namespace kethra::testing
