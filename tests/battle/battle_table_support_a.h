// A whole battle of the practice game on the host, for the battle loop's
// tests: the battle sandbox (drive C, the shared resources), the game on its
// battle screen bound through the host component, and a play session over
// them with an action log kept in memory.
//
// Time is virtual: the sandbox's clock, moved on by every wait and by every
// look at the game's screen (the practice game's own charge), so passes that
// never wait still let the game move on, as they do in real time.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "battle_test_support.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "play/action_log.h"
#include "play/run_settings.h"
#include "sim/transcript.h"
#include "tests/practice/practice_session.h"
#include "tests/practice/transcript_reading.h"

namespace kethra::sim {
class Game;
class GameWindow;
}  // namespace kethra::sim

namespace kethra::battle::testing {

class LoopTable {
 public:
  // `scenario` is GBK scenario text; "start battle" is put before it.
  explicit LoopTable(const std::string& scenario, play::RunSettings settings = {});
  ~LoopTable();
  LoopTable(const LoopTable&) = delete;
  LoopTable& operator=(const LoopTable&) = delete;

  // PlayBattle on the calling thread, with the table's memory.
  BattleOutcome play_battle();
  // Asks the session's stop (as the 停止 button does) once game time
  // reaches `at_ms`.
  void stop_at(std::int64_t at_ms);
  // Stops the run flag only (the battle then ends at its next leave test).
  void switch_run_off() { practice_->running = false; }

  play::Session& session() { return practice_->session(); }
  sim::Game& game();
  BattleMemory memory;

  std::string log() const { return practice_->action_log.text(); }  // GBK
  std::vector<sim::Entry> transcript() const;
  std::string transcript_text() const;  // GBK, one formatted entry a line
  // The clicks the game saw, "(600,490) button.yes", in order; a click on
  // the bare table reads "(690,490) table".
  std::vector<std::string> clicks() const;
  // The clicks from the prompt entry that shows `prompt` up to (not
  // including) the answer entry that takes it away.
  std::vector<std::string> clicks_while_shown(const std::string& prompt) const;
  // The clicks after the game showed `first` up to its showing `next`.
  std::vector<std::string> clicks_between(const std::string& first, const std::string& next) const;
  // The action-log lines (each with its "\r\n") after the line `prompt`,
  // up to the next line that is a prompt the game showed, or the exit line.
  std::vector<std::string> log_lines_after(const std::string& prompt) const;
  // Files in the screenshot folder (GBK names).
  std::vector<std::string> screenshots() const;
  std::string screenshot_folder() const;

 private:
  std::unique_ptr<BattleSandbox> sandbox_;
  std::unique_ptr<sim::GameWindow> window_;
  std::int64_t origin_ms_ = 0;  // the clock's time when the game began
  int stop_observer_ = 0;
  std::unique_ptr<kethra::testing::PracticeSession> practice_;
};

using kethra::testing::entries_of;
using kethra::testing::log_lines;
// Checks clicks as the game saw them ("(600,490) button.yes ..."): an
// expected entry that starts with "(" must begin the click's text; one that
// starts with a blank must begin what follows the point (" card 1").
void expect_clicks(const std::vector<std::string>& seen, const std::vector<std::string>& expected);
// GBK texts as UTF-8, for readable failures.
std::vector<std::string> utf8(const std::vector<std::string>& gbk);
// Counts `needle` in `text`.
int occurrences(const std::string& text, const std::string& needle);

}  // namespace kethra::battle::testing
