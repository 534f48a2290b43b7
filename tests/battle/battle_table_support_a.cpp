/*
 * Plays whole battles of the practice game on virtual time and reads back what happened. The
 * constructor parses a scenario, puts the game behind a window and binds a practice session to it;
 * play_battle then runs the loop to its end on the calling thread. The game's transcript and the
 * session's action log are the two records, and the readers below cut pieces out of them by the
 * prompts that appear there. A stop has to be arranged with stop_at before play_battle, which
 * returns only when the battle is over.
 */
#include "battle_table_support_a.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "bridge/automation_wrapper.h"
#include "bridge/host/com_registry.h"
#include "bridge/host/component_object.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "play/session.h"
#include "resources/catalogue.h"
#include "sim/game.h"
#include "sim/host/game_window.h"
#include "tests/practice/run_budget.h"

namespace kethra::battle::testing {
namespace {

constexpr const char* kResourceFolder = BattleSandbox::kResourceFolder;
constexpr const char* kScreenshotFolder = BattleSandbox::kScreenshotFolder;

}  // namespace

LoopTable::LoopTable(const std::string& scenario, play::RunSettings settings)
    : sandbox_(std::make_unique<BattleSandbox>()) {
  platform::VirtualClock& clock = *sandbox_->clock;
  sim::ScenarioParse parsed = sim::parse_scenario("start battle\n" + scenario);
  if (!parsed.scenario) throw std::runtime_error("scenario: " + platform::gbk_to_utf8(parsed.error));
  // Scenario times count from here: stop_at subtracts this origin from the clock's reading.
  origin_ms_ = clock.now_ms();
  window_ = std::make_unique<sim::GameWindow>(std::make_shared<sim::Game>(std::move(*parsed.scenario)), clock);

  practice_ = std::make_unique<kethra::testing::PracticeSession>(clock, kResourceFolder, kScreenshotFolder);
  practice_->settings = std::move(settings);
  practice_->bind(window_->window());
}

// The observer goes first, because its callback reads practice_ and origin_ms_. The session and
// the window were both built on the sandbox's clock, so the sandbox goes last.
LoopTable::~LoopTable() {
  if (stop_observer_ != 0) sandbox_->clock->remove_observer(stop_observer_);
  practice_.reset();
  window_.reset();
  sandbox_.reset();
}

void LoopTable::stop_at(std::int64_t at_ms) {
  stop_observer_ = sandbox_->clock->add_observer([this, at_ms](std::int64_t now_ms) {
    // With an origin of 5000 and at_ms 2300, the first reading of 7300 or later asks for the stop.
    if (now_ms - origin_ms_ >= at_ms) practice_->stop.request_stop();
  });
}

BattleOutcome LoopTable::play_battle() {
  // No battle of these tests lasts this long: one that does waits for an end
  // the game never shows.
  constexpr std::int64_t kBattleBudgetMs = 300000;
  // A named local, so that it lasts for the whole PlayBattle call; an unnamed temporary would be
  // gone before the battle began.
  kethra::testing::RunBudget budget(practice_->session(), practice_->stop, kBattleBudgetMs,
                                    [this] { return kethra::testing::last_looks(window_->game().transcript()); });
  return PlayBattle(practice_->session(), memory);
}

sim::Game& LoopTable::game() { return window_->game(); }

std::vector<sim::Entry> LoopTable::transcript() const { return window_->game().transcript(); }

std::string LoopTable::transcript_text() const { return window_->game().transcript_text(); }

using kethra::testing::click_of;

std::vector<std::string> LoopTable::clicks() const { return kethra::testing::clicks_of(transcript()); }

// Covers the first showing of the prompt only. The result is empty if it never appeared, and runs
// to the end of the transcript if no answer took it away.
std::vector<std::string> LoopTable::clicks_while_shown(const std::string& prompt) const {
  std::vector<std::string> clicks;
  bool shown = false;
  for (const sim::Entry& entry : transcript()) {
    if (!shown) {
      shown = entry.kind == sim::EntryKind::prompt && entry.text == prompt;
      continue;
    }
    if (entry.kind == sim::EntryKind::answer && entry.text.rfind(prompt + " -> ", 0) == 0) break;
    if (auto click = click_of(entry)) clicks.push_back(*click);
  }
  return clicks;
}

// Other prompts in between do not end the span. If both texts are equal, it ends at the second
// showing.
std::vector<std::string> LoopTable::clicks_between(const std::string& first, const std::string& next) const {
  std::vector<std::string> clicks;
  bool shown = false;
  for (const sim::Entry& entry : transcript()) {
    if (!shown) {
      shown = entry.kind == sim::EntryKind::prompt && entry.text == first;
      continue;
    }
    if (entry.kind == sim::EntryKind::prompt && entry.text == next) break;
    if (auto click = click_of(entry)) clicks.push_back(*click);
  }
  return clicks;
}

std::vector<std::string> LoopTable::log_lines_after(const std::string& prompt) const {
  std::vector<std::string> shown;
  // Collects the prompts of the whole battle, so a line equal to one shown earlier or later also
  // ends the span.
  for (const sim::Entry& entry : transcript())
    if (entry.kind == sim::EntryKind::prompt) shown.push_back(entry.text + "\r\n");
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : log_lines(log())) {
    if (!inside) {
      inside = line == prompt + "\r\n";
      continue;
    }
    if (std::find(shown.begin(), shown.end(), line) != shown.end() || line == "======退出战斗======\r\n") break;
    lines.push_back(line);
  }
  return lines;
}

std::string LoopTable::screenshot_folder() const { return kScreenshotFolder; }

std::vector<std::string> LoopTable::screenshots() const {
  std::vector<std::string> names;
  const std::filesystem::path folder(platform::host_native_path(kScreenshotFolder));
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields an empty list. Directory
  // order is unspecified, hence the sort.
  for (const auto& file : std::filesystem::directory_iterator(folder, error))
    names.push_back(platform::utf8_to_gbk(file.path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

void expect_clicks(const std::vector<std::string>& seen, const std::vector<std::string>& expected) {
  ASSERT_EQ(seen.size(), expected.size()) << ::testing::PrintToString(utf8(seen));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    std::string text = seen[i];
    // "(600,490) button.yes" becomes " button.yes" for an expected " button", and the prefix
    // matches. Without a ")" the npos + 1 wraps to 0 and the whole text stays. An empty expected
    // entry accepts whatever click is there.
    if (!expected[i].empty() && expected[i][0] == ' ') text = text.substr(std::min(text.find(')') + 1, text.size()));
    EXPECT_EQ(platform::gbk_to_utf8(text.substr(0, expected[i].size())), platform::gbk_to_utf8(expected[i]))
        << "click " << i + 1 << " of " << ::testing::PrintToString(utf8(seen));
  }
}

std::vector<std::string> utf8(const std::vector<std::string>& gbk) {
  std::vector<std::string> out;
  for (const std::string& text : gbk) out.push_back(platform::gbk_to_utf8(text));
  return out;
}

// Matches do not overlap: "aa" is found once in "aaa". The needle must not be empty, since the
// search moves on by its length.
int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace kethra::battle::testing
