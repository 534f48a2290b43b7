// The screen flows against the practice game on the host: a private drive C
// with the resources unpacked, the game on a scenario bound through the host
// component in virtual time, a play session with an action log in memory,
// and the flow context over them (tower row, peizhi.ini in C:\kethra, a
// question box answered as scripted).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "bridge/automation_wrapper.h"
#include "control/flows/flow_context.h"
#include "platform/clock.h"
#include "play/action_log.h"
#include "play/run_settings.h"
#include "play/session.h"
#include "sim/transcript.h"
#include "tests/host_game/host_game.h"
#include "tests/practice/practice_session.h"
#include "tests/practice/run_budget.h"

namespace kethra::sim {
class Game;
class GameWindow;
}  // namespace kethra::sim

namespace kethra::control::flows::testing {

// How a routine's run ended.
enum class Ended { returned, stopped, window_lost };
const char* to_string(Ended ended);

class PracticeFlow {
  // First, so that the settings below can refer into them.
  kethra::testing::HostSandbox sandbox_;
  std::shared_ptr<sim::Game> game_;
  std::unique_ptr<sim::GameWindow> window_;
  std::int64_t origin_ms_ = 0;
  std::shared_ptr<kethra::testing::CountedObject> component_;
  kethra::testing::PracticeSession practice_;

 public:
  // `scenario`: GBK scenario text. The settings are the run settings the
  // flows read; change them before run().
  explicit PracticeFlow(const std::string& scenario);
  ~PracticeFlow();
  PracticeFlow(const PracticeFlow&) = delete;
  PracticeFlow& operator=(const PracticeFlow&) = delete;

  play::RunSettings& settings;
  std::atomic<int> tower_row{0};
  // Answer of the question box (kIdYes, kIdNo, or 0 for "closed by a stop").
  int answer = 0;
  std::vector<std::string> questions;  // GBK, in order

  // Runs the routine on the calling thread. The stop is requested once
  // `stop_at_ms` of game time have passed since the run began. A run still
  // going after `limit_ms` waits for something that never comes: the test
  // fails there, naming the game's screen and last searches, and the run is
  // stopped.
  using Routine = void (*)(FlowContext&);
  Ended run(Routine routine, std::int64_t limit_ms, std::int64_t stop_at_ms = -1);
  // Game time when the last run ended, and when its stop was requested (-1: none).
  std::int64_t ended_at() const { return ended_at_; }
  std::int64_t stopped_at() const { return stopped_at_; }
  // Milliseconds the flow's session has waited: its pauses, without the game
  // time its looks at the screen cost.
  std::int64_t waited() const { return practice_.waited_ms(); }

  FlowContext& flow() { return *flow_; }
  sim::Game& game();
  std::int64_t now() const;
  void set_running(bool on) { practice_.running = on; }

  std::string log() const { return practice_.action_log.text(); }  // GBK
  std::vector<sim::Entry> transcript() const;
  // Texts of the entries of one kind, in order.
  std::vector<std::string> entries(sim::EntryKind kind) const;
  // True when `wanted` appear in this order among the entry texts (each the
  // start of an entry's text), other entries between them allowed.
  bool in_order(sim::EntryKind kind, const std::vector<std::string>& wanted) const;
  // Game time (since the game began) of the first entry of the kind whose
  // text starts with `start`; -1 when there is none.
  std::int64_t time_of(sim::EntryKind kind, const std::string& start) const;

  std::string ini(const std::string& section, const std::string& key) const;
  void set_ini(const std::string& section, const std::string& key, const std::string& value);
  static constexpr const char* kSettingsFile = "C:\\kethra\\peizhi.ini";

 private:
  void on_time(std::int64_t now_ms);

  std::unique_ptr<FlowContext> flow_;
  int observer_ = 0;
  std::int64_t run_start_ = 0;
  std::int64_t stop_at_ = -1;
  std::int64_t ended_at_ = 0;
  std::int64_t stopped_at_ = -1;
};

}  // namespace kethra::control::flows::testing
