#include "battle_table_support_a.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "bridge/automation_wrapper.h"
#include "bridge/host/com_registry.h"
#include "bridge/host/component_object.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "play/session.h"
#include "resources/catalogue.h"
#include "resources/unpack.h"
#include "sim/game.h"
#include "sim/host/game_window.h"

namespace kethra::battle::testing {
namespace {

constexpr const char* kResourceFolder = "C:\\temp\\";
constexpr const char* kScreenshotFolder = "C:\\desktop\\截图\\";

}  // namespace

bool SteppingClock::wait_ms(std::int64_t ms, std::stop_token stop) {
  if (stop.stop_requested()) return false;
  if (ms > 0) now_ += ms;
  return true;
}

PracticeTable::PracticeTable(const std::string& scenario, play::RunSettings settings)
    : clock_(std::make_shared<SteppingClock>()), settings_(std::move(settings)) {
  char pattern[] = "/tmp/kethra-battle-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (made == nullptr) throw std::runtime_error("no temporary folder");
  native_root_ = made;
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  platform::set_host_drive_root('C', native_root_);
  for (const char* folder : {"C:\\kethra", "C:\\temp", "C:\\desktop", "C:\\desktop\\截图"})
    platform::create_directory(folder);
  platform::set_current_directory("C:\\kethra");
  platform::set_host_special_folder(platform::kFolderTemporary, kResourceFolder);
  platform::set_host_special_folder(platform::kFolderDesktop, "C:\\desktop\\");
  platform::set_current_clock(clock_);
  resources::unpack_resource_pack(kResourceFolder);

  sim::ScenarioParse parsed = sim::parse_scenario("start battle\n" + scenario);
  if (!parsed.scenario) throw std::runtime_error("scenario: " + platform::gbk_to_utf8(parsed.error));
  window_ = std::make_unique<sim::GameWindow>(std::make_shared<sim::Game>(std::move(*parsed.scenario)), *clock_);

  automation_ = std::make_unique<bridge::AutomationWrapper>();
  automation_->AttachObject(std::make_shared<bridge::host::ComponentObject>());
  if (automation_->BindWindow(static_cast<int>(window_->window()), "normal", "windows3", "normal", 0) != 1)
    throw std::runtime_error("the practice game's window was not bound");
  bound_ = window_->window();
  const std::string folder = kResourceFolder;
  automation_->SetDict(0, folder + "1.txt");
  automation_->SetDict(1, folder + "2.txt");
  automation_->SetDict(2, folder + "3.txt");
  automation_->UseDict(0);

  session_.reset(new play::Session{*automation_, *clock_, stop_.get_token(), log_, settings_,
                                   resources::catalogue(), kResourceFolder, kScreenshotFolder, bound_,
                                   running_});
}

PracticeTable::~PracticeTable() {
  session_.reset();
  if (automation_) automation_->UnBindWindow();
  automation_.reset();
  window_.reset();
  platform::set_current_clock(nullptr);
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  std::error_code ignored;
  std::filesystem::remove_all(native_root_, ignored);
}

BattleOutcome PracticeTable::play_battle() { return PlayBattle(*session_, memory); }

sim::Game& PracticeTable::game() { return window_->game(); }

std::vector<sim::Entry> PracticeTable::transcript() const { return window_->game().transcript(); }

std::vector<std::string> PracticeTable::clicks() const { return entries_of(transcript(), sim::EntryKind::click); }

std::vector<std::string> PracticeTable::clicks_while_shown(const std::string& prompt) const {
  std::vector<std::string> clicks;
  bool shown = false;
  for (const sim::Entry& entry : transcript()) {
    if (!shown) {
      shown = entry.kind == sim::EntryKind::prompt && entry.text == prompt;
      continue;
    }
    if (entry.kind == sim::EntryKind::answer && entry.text.rfind(prompt + " -> ", 0) == 0) break;
    if (entry.kind == sim::EntryKind::click) clicks.push_back(entry.text);
  }
  return clicks;
}

std::vector<std::string> PracticeTable::clicks_between(const std::string& first, const std::string& next) const {
  std::vector<std::string> clicks;
  bool shown = false;
  for (const sim::Entry& entry : transcript()) {
    if (!shown) {
      shown = entry.kind == sim::EntryKind::prompt && entry.text == first;
      continue;
    }
    if (entry.kind == sim::EntryKind::prompt && entry.text == next) break;
    if (entry.kind == sim::EntryKind::click) clicks.push_back(entry.text);
  }
  return clicks;
}

std::vector<std::string> PracticeTable::log_lines_after(const std::string& prompt) const {
  std::vector<std::string> shown;
  for (const sim::Entry& entry : transcript())
    if (entry.kind == sim::EntryKind::prompt) shown.push_back(entry.text + "\r\n");
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : log_lines(log())) {
    if (!inside) {
      inside = line == prompt + "\r\n";
      continue;
    }
    if (std::find(shown.begin(), shown.end(), line) != shown.end()) break;
    lines.push_back(line);
  }
  return lines;
}

std::string PracticeTable::screenshot_folder() const { return kScreenshotFolder; }

std::vector<std::string> PracticeTable::screenshots() const {
  std::vector<std::string> names;
  const std::filesystem::path folder(platform::host_native_path(kScreenshotFolder));
  std::error_code error;
  for (const auto& file : std::filesystem::directory_iterator(folder, error))
    names.push_back(platform::utf8_to_gbk(file.path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> entries_of(const std::vector<sim::Entry>& transcript, sim::EntryKind kind) {
  std::vector<std::string> texts;
  for (const sim::Entry& entry : transcript)
    if (entry.kind == kind) texts.push_back(entry.text);
  return texts;
}

std::vector<std::string> log_lines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    end = end == std::string::npos ? log.size() : end + 2;
    lines.push_back(log.substr(start, end - start));
    start = end;
  }
  return lines;
}

int occurrences(const std::string& text, const std::string& needle) {
  int count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

}  // namespace kethra::battle::testing
