// What the battle tests share: the practice game on a battle table, bound
// through the host component in virtual time, and a play session over it
// (resources unpacked, dictionaries set, an action log in memory). A test
// stages the table with scenario statements, waits until the moment it
// wants, runs a routine and reads the game's transcript and the action log.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "bridge/automation_wrapper.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "play/action_log.h"
#include "play/run_settings.h"
#include "play/session.h"
#include "sim/game.h"
#include "tests/host_game/host_game.h"
#include "tests/practice/practice_session.h"

namespace kethra::sim {
class GameWindow;
}

namespace kethra::battle::testing {

// The host sandbox (a fresh drive C, a virtual clock) with the desktop's
// 截图 folder; and the resources, unpacked once per test binary on drive R
// (the sandboxes only read them).
class BattleSandbox : public kethra::testing::HostSandbox {
 public:
  BattleSandbox();
  BattleSandbox(const BattleSandbox&) = delete;
  BattleSandbox& operator=(const BattleSandbox&) = delete;

  static constexpr const char* kResourceFolder = "R:\\resources\\";
  static constexpr const char* kScreenshotFolder = "C:\\desktop\\截图\\";
};

// "start <screen>" (a battle when none is given) plus the statements given
// (GBK, one a line).
class ScenarioTable {
 public:
  explicit ScenarioTable(const std::string& battle_statements, const std::string& start = "battle");
  ~ScenarioTable();
  ScenarioTable(const ScenarioTable&) = delete;
  ScenarioTable& operator=(const ScenarioTable&) = delete;

  play::Session& session() { return practice_.session(); }
  sim::Game& game();
  play::RunSettings& settings() { return practice_.settings; }
  // Game time in ms since the table was shown.
  std::int64_t now() const;
  // Moves game time on to `at_ms` (a no-op when it is already later).
  void wait_until(std::int64_t at_ms);
  // Waits until the prompt line shows `prompt` (GBK), at most `limit_ms`.
  bool wait_for_prompt(const std::string& prompt, std::int64_t limit_ms = 60000);

  // From here on, clicks(), answers(), log() and waited() report only what
  // comes after.
  void mark();
  // Milliseconds the session waited since the mark: the pauses of the
  // routines, without the game time their looks at the screen cost.
  std::int64_t waited() const;
  // The clicks since the mark, "(x,y) what" each; "(x,y) table" for a
  // click on the bare table.
  std::vector<std::string> clicks() const;
  // The transcript's answer entries since the mark, "prompt -> answer" each.
  std::vector<std::string> answers() const;
  // The whole transcript since the mark, for failure messages (UTF-8).
  std::string transcript() const;
  // The action log since the mark.
  std::string log() const;
  // Split at "\r\n", each line without it.
  std::vector<std::string> log_lines() const;

  // The game's window goes away (the component's reads and clicks then fail).
  void close_window();
  // Asks the session's stop, as "停止" does, once game time reaches `at_ms`
  // (checked whenever the clock moves).
  void stop_at(std::int64_t at_ms);
  // A file of the sandbox (GBK path) exists.
  bool file_exists(const std::string& path) const;

 private:
  BattleSandbox sandbox_;
  std::shared_ptr<sim::Game> game_;
  std::unique_ptr<sim::GameWindow> window_;
  kethra::testing::PracticeSession practice_;
  int stop_observer_ = 0;
  std::int64_t origin_ms_ = 0;  // the clock's time when the table was shown
  std::size_t transcript_mark_ = 0;
  std::size_t log_mark_ = 0;
  std::int64_t waited_mark_ = 0;
};

// A session over a scripted component, for what the practice game cannot
// stage (exact colour samples, malformed reads, texts no glyph draws):
// GetColor answers from a table of points (the empty text elsewhere), Ocr
// from a table of (dictionary, left edge) pairs, FindPicEx from a function
// of the path list; MoveTo, LeftClick (always succeeding), UseDict and
// Capture are recorded.
class ScriptedComponent {
 public:
  ScriptedComponent();
  ~ScriptedComponent();
  ScriptedComponent(const ScriptedComponent&) = delete;
  ScriptedComponent& operator=(const ScriptedComponent&) = delete;

  void set_colour(play::Point point, std::string colour);
  void set_text(int dictionary, int left, std::string text);
  // FindPicEx's answer ("id,x,y|..." or "") for a path list, asked anew at
  // every search. Unset: nothing is found.
  std::function<std::string(const std::string& path_list)> pictures;
  // Sets `pictures` so that the leave button (at 970,30) is found by the
  // first `searches` searches for it, and nothing else is ever found: the
  // battle screen shows for that many looks, then the battle is over.
  void show_leave_button_for(int searches);

  play::Session& session() { return practice_->session(); }
  std::string log() const { return practice_->action_log.text(); }
  // The points GetColor read, "x,y" each, in order.
  const std::vector<std::string>& colour_reads() const { return colour_reads_; }
  // Every other call, in order: "move x,y", "click", "dict n",
  // "ocr n left,top,right,bottom", "find <path list>", "capture <file>".
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::shared_ptr<platform::VirtualClock> clock_;
  std::map<std::pair<int, int>, std::string> colours_;
  std::map<std::pair<int, int>, std::string> texts_;
  int dictionary_ = 0;
  std::vector<std::string> colour_reads_;
  std::vector<std::string> calls_;
  std::optional<kethra::testing::PracticeSession> practice_;
};

// Action-log lines of the dialog answers and the seat-mark search, each with
// its "\r\n".
inline constexpr const char* kYesLine = "【确定】【是】\r\n";
inline constexpr const char* kNoLine = "【取消】【否】\r\n";
inline constexpr const char* kSeatFoundLine = " 【找到】敌/友方\r\n";
inline constexpr const char* kSeatMissingLine = " 【未找到】敌/友方\r\n";

// The entries of `lines` that contain `needle`, counted.
int count_containing(const std::vector<std::string>& lines, const std::string& needle);

}  // namespace kethra::battle::testing
