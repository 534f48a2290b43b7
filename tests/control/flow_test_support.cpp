/*
 * Plays one screen flow against a simulated game in virtual time and keeps what a test needs to
 * judge it. Construction unpacks the resources, starts the game on the parsed scenario, binds the
 * session to its window and wires the flow's callbacks to the settings file and the scripted
 * answer. A run then calls the routine while a clock observer requests the stop when it falls due,
 * and the queries read the transcript afterwards.
 */
#include "flow_test_support.h"

#include <stdexcept>

#include "bridge/host/component_object.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "resources/unpack.h"
#include "sim/game.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"
#include "tests/practice/run_budget.h"
#include "tests/practice/transcript_reading.h"

namespace kethra::control::flows::testing {

namespace {

constexpr const char* kResourceFolder = "C:\\temp\\";
constexpr const char* kScreenshotFolder = "C:\\desktop\\截图\\";

}  // namespace

const char* to_string(Ended ended) {
  switch (ended) {
    case Ended::returned: return "returned";
    case Ended::stopped: return "stopped";
    case Ended::window_lost: return "window lost";
  }
  return "?";
}

// Members are built in the header's order, so the clock and the counted component exist before the
// practice session that takes them.
PracticeFlow::PracticeFlow(const std::string& scenario)
    : component_(std::make_shared<kethra::testing::CountedObject>(std::make_shared<bridge::host::ComponentObject>())),
      practice_(*sandbox_.clock, kResourceFolder, kScreenshotFolder, component_),
      settings(practice_.settings) {
  platform::create_directory("C:\\desktop\\截图");
  resources::unpack_resource_pack(kResourceFolder);

  const sim::ScenarioParse parsed = sim::parse_scenario(scenario);
  if (!parsed.scenario) throw std::runtime_error("scenario: " + platform::gbk_to_utf8(parsed.error));
  // Read just before the game is made, so game times count from its start and not from the clock's
  // own zero.
  origin_ms_ = sandbox_.clock->now_ms();
  game_ = std::make_shared<sim::Game>(*parsed.scenario, 0);
  window_ = std::make_unique<sim::GameWindow>(game_, *sandbox_.clock);
  practice_.bind(window_->window());
  flow_ = std::make_unique<FlowContext>(
      FlowContext{practice_.session(), tower_row, window_->window(), {}, {}, {}, {}});
  flow_->read_setting = [](const std::string& section, const std::string& key) {
    return platform::read_ini_item(kSettingsFile, section, key);
  };
  flow_->write_setting = [](const std::string& section, const std::string& key, const std::string& value) {
    platform::write_ini_item(kSettingsFile, section, key, value);
  };
  // The answer is read when the question comes, so a test may still set it after construction.
  flow_->ask_yes_no = [this](const std::string& text) {
    questions.push_back(text);
    return answer;
  };
  observer_ = sandbox_.clock->add_observer([this](std::int64_t now_ms) { on_time(now_ms); });
}

// The observer holds a pointer to this object, so it must leave the clock before the members go.
PracticeFlow::~PracticeFlow() {
  sandbox_.clock->remove_observer(observer_);
  flow_.reset();
}

void PracticeFlow::on_time(std::int64_t now_ms) {
  const std::int64_t game_time = now_ms - origin_ms_;
  // Counted from the start of this run: with 40000 the stop comes at the first clock step at or
  // past 40 s. A negative value means no stop.
  const bool stop_due = stop_at_ >= 0 && game_time - run_start_ >= stop_at_;
  if (stop_due && !practice_.stop.stop_requested()) {
    stopped_at_ = game_time;
    practice_.stop.request_stop();
  }
}

Ended PracticeFlow::run(Routine routine, std::int64_t limit_ms, std::int64_t stop_at_ms) {
  run_start_ = now();
  stop_at_ = stop_at_ms;
  stopped_at_ = -1;
  Ended ended = Ended::returned;
  // Shares the stop source with the observer, so a run over its limit ends as stopped too.
  kethra::testing::RunBudget budget(practice_.session(), practice_.stop, limit_ms,
                                    [this] { return kethra::testing::last_looks(game_->transcript()); },
                                    component_.get());
  try {
    routine(*flow_);
  } catch (const platform::StopRequested&) {
    ended = Ended::stopped;
  } catch (const WindowLost&) {
    ended = Ended::window_lost;
  }
  ended_at_ = now();
  // Disarms the observer, so that clock steps after the run cannot request a stop.
  stop_at_ = -1;
  return ended;
}

sim::Game& PracticeFlow::game() { return *game_; }

std::int64_t PracticeFlow::now() const { return sandbox_.clock->now_ms() - origin_ms_; }

std::vector<sim::Entry> PracticeFlow::transcript() const { return game_->transcript(); }

std::vector<std::string> PracticeFlow::entries(sim::EntryKind kind) const {
  return kethra::testing::entries_of(game_->transcript(), kind);
}

// Each entry uses up at most one wanted text, so a text listed twice needs two entries. An empty
// text matches whichever entry comes next, and an empty list is true at once.
bool PracticeFlow::in_order(sim::EntryKind kind, const std::vector<std::string>& wanted) const {
  std::size_t next = 0;
  for (const std::string& text : entries(kind)) {
    if (next < wanted.size() && text.rfind(wanted[next], 0) == 0) ++next;
  }
  return next == wanted.size();
}

std::int64_t PracticeFlow::time_of(sim::EntryKind kind, const std::string& start) const {
  for (const sim::Entry& entry : game_->transcript()) {
    if (entry.kind == kind && entry.text.rfind(start, 0) == 0) return entry.time_ms;
  }
  return -1;
}

std::string PracticeFlow::ini(const std::string& section, const std::string& key) const {
  return platform::read_ini_item(kSettingsFile, section, key);
}

void PracticeFlow::set_ini(const std::string& section, const std::string& key, const std::string& value) {
  platform::write_ini_item(kSettingsFile, section, key, value);
}

}  // namespace kethra::control::flows::testing
