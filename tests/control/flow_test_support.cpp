#include "flow_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bridge/host/com_registry.h"
#include "bridge/host/component_object.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "resources/catalogue.h"
#include "resources/unpack.h"
#include "sim/game.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"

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

PracticeFlow::PracticeFlow(const std::string& scenario)
    : clock_(std::make_shared<platform::VirtualClock>(1'000'000)) {
  char pattern[] = "/tmp/kethra-flows-XXXXXX";
  const char* made = mkdtemp(pattern);
  native_root_ = made != nullptr ? made : "/tmp/kethra-flows-fallback";
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  platform::set_host_drive_root('C', native_root_);
  for (const char* folder : {"C:\\kethra", "C:\\temp", "C:\\desktop", "C:\\desktop\\截图"}) {
    platform::create_directory(folder);
  }
  platform::set_current_directory("C:\\kethra");
  platform::set_host_special_folder(platform::kFolderTemporary, kResourceFolder);
  platform::set_host_special_folder(platform::kFolderDesktop, "C:\\desktop\\");
  platform::set_current_clock(clock_);
  resources::unpack_resource_pack(kResourceFolder);

  const sim::ScenarioParse parsed = sim::parse_scenario(scenario);
  if (!parsed.scenario) throw std::runtime_error("scenario: " + platform::gbk_to_utf8(parsed.error));
  origin_ms_ = clock_->now_ms();
  game_ = std::make_shared<sim::Game>(*parsed.scenario, 0);
  window_ = std::make_unique<sim::GameWindow>(game_, *clock_);
  automation_.AttachObject(std::make_shared<bridge::host::ComponentObject>());
  if (automation_.BindWindow(static_cast<int>(window_->window()), "normal", "windows3", "normal", 0) != 1) {
    throw std::runtime_error("the practice game's window did not bind");
  }
  bound_ = window_->window();
  automation_.SetDict(0, std::string(kResourceFolder) + "1.txt");
  automation_.SetDict(1, std::string(kResourceFolder) + "2.txt");
  automation_.SetDict(2, std::string(kResourceFolder) + "3.txt");
  automation_.UseDict(0);
  session_ = std::make_unique<play::Session>(play::Session{automation_, *clock_, stop_.get_token(), log_, settings,
                                                           resources::catalogue(), kResourceFolder,
                                                           kScreenshotFolder, bound_, running_});
  flow_ = std::make_unique<FlowContext>(FlowContext{*session_, tower_row, window_->window(), {}, {}, {}, {}});
  flow_->read_setting = [](const std::string& section, const std::string& key) {
    return platform::read_ini_item(kSettingsFile, section, key);
  };
  flow_->write_setting = [](const std::string& section, const std::string& key, const std::string& value) {
    platform::write_ini_item(kSettingsFile, section, key, value);
  };
  flow_->ask_yes_no = [this](const std::string& text) {
    questions.push_back(text);
    return answer;
  };
  observer_ = clock_->add_observer([this](std::int64_t now_ms) { on_time(now_ms); });
}

PracticeFlow::~PracticeFlow() {
  clock_->remove_observer(observer_);
  flow_.reset();
  session_.reset();
  automation_.UnBindWindow();
  automation_.ReleaseAutomationObject();
  window_.reset();
  platform::set_current_clock(nullptr);
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  std::error_code ignored;
  std::filesystem::remove_all(native_root_, ignored);
}

void PracticeFlow::on_time(std::int64_t now_ms) {
  const std::int64_t game_time = now_ms - origin_ms_;
  const bool stop_due = stop_at_ >= 0 && game_time - run_start_ >= stop_at_;
  const bool limit_due = limit_at_ >= 0 && game_time - run_start_ >= limit_at_;
  if ((stop_due || limit_due) && !stop_.stop_requested()) {
    stopped_at_ = game_time;
    stop_.request_stop();
  }
}

Ended PracticeFlow::run(Routine routine, std::int64_t limit_ms, std::int64_t stop_at_ms) {
  run_start_ = now();
  stop_at_ = stop_at_ms;
  limit_at_ = limit_ms;
  stopped_at_ = -1;
  Ended ended = Ended::returned;
  try {
    routine(*flow_);
  } catch (const platform::StopRequested&) {
    ended = Ended::stopped;
  } catch (const WindowLost&) {
    ended = Ended::window_lost;
  }
  ended_at_ = now();
  stop_at_ = -1;
  limit_at_ = -1;
  return ended;
}

sim::Game& PracticeFlow::game() { return *game_; }

std::int64_t PracticeFlow::now() const { return clock_->now_ms() - origin_ms_; }

std::vector<sim::Entry> PracticeFlow::transcript() const { return game_->transcript(); }

std::vector<std::string> PracticeFlow::entries(sim::EntryKind kind) const {
  std::vector<std::string> texts;
  for (const sim::Entry& entry : game_->transcript()) {
    if (entry.kind == kind) texts.push_back(entry.text);
  }
  return texts;
}

bool PracticeFlow::in_order(sim::EntryKind kind, const std::vector<std::string>& wanted) const {
  std::size_t next = 0;
  for (const std::string& text : entries(kind)) {
    if (next < wanted.size() && text.rfind(wanted[next], 0) == 0) ++next;
  }
  return next == wanted.size();
}

std::string PracticeFlow::ini(const std::string& section, const std::string& key) const {
  return platform::read_ini_item(kSettingsFile, section, key);
}

void PracticeFlow::set_ini(const std::string& section, const std::string& key, const std::string& value) {
  platform::write_ini_item(kSettingsFile, section, key, value);
}

}  // namespace kethra::control::flows::testing
