#include "battle_test_support.h"

#include <cstdlib>
#include <filesystem>

#include "bridge/host/com_registry.h"
#include "bridge/host/component_object.h"
#include "tests/bridge/fake_object.h"
#include "platform/files.h"
#include "platform/text.h"
#include "resources/catalogue.h"
#include "resources/unpack.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"

namespace kethra::battle::testing {
namespace {

// The resource pack written out once for every table of the test binary.
class SharedResources {
 public:
  SharedResources() {
    char pattern[] = "/tmp/kethra-battle-resources-XXXXXX";
    const char* made = mkdtemp(pattern);
    native_root_ = made != nullptr ? made : "/tmp/kethra-battle-resources-fallback";
    map();
    platform::create_directory(BattleSandbox::kResourceFolder);
    resources::unpack_resource_pack(BattleSandbox::kResourceFolder);
  }
  ~SharedResources() {
    std::error_code ignored;
    std::filesystem::remove_all(native_root_, ignored);
  }
  void map() const { platform::set_host_drive_root('R', native_root_); }

 private:
  std::string native_root_;
};

void map_shared_resources() {
  static const SharedResources resources;
  resources.map();
}

}  // namespace

BattleSandbox::BattleSandbox() : clock(std::make_shared<platform::VirtualClock>(1'000'000)) {
  char pattern[] = "/tmp/kethra-battle-XXXXXX";
  const char* made = mkdtemp(pattern);
  native_root = made != nullptr ? made : "/tmp/kethra-battle-fallback";
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  platform::set_host_drive_root('C', native_root);
  platform::create_directory("C:\\desktop");
  platform::create_directory("C:\\desktop\\截图");
  platform::set_host_special_folder(platform::kFolderTemporary, "C:\\temp\\");
  platform::set_host_special_folder(platform::kFolderDesktop, "C:\\desktop\\");
  platform::set_current_clock(clock);
  map_shared_resources();
}

BattleSandbox::~BattleSandbox() {
  platform::set_current_clock(nullptr);
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  std::error_code ignored;
  std::filesystem::remove_all(native_root, ignored);
}

PracticeTable::PracticeTable(const std::string& battle_statements) {
  const sim::ScenarioParse parsed = sim::parse_scenario("start battle\n" + battle_statements);
  if (!parsed.scenario) throw std::runtime_error("scenario: " + platform::gbk_to_utf8(parsed.error));
  game_ = std::make_shared<sim::Game>(*parsed.scenario, 0);
  origin_ms_ = sandbox_.clock->now_ms();
  window_ = std::make_unique<sim::GameWindow>(game_, *sandbox_.clock);
  automation_.AttachObject(std::make_shared<bridge::host::ComponentObject>());
  if (automation_.BindWindow(static_cast<int>(window_->window()), "normal", "windows3", "normal", 0) != 1) {
    throw std::runtime_error("the practice game's window did not bind");
  }
  bound_window_ = window_->window();
  const std::string folder = BattleSandbox::kResourceFolder;
  automation_.SetDict(0, folder + "1.txt");
  automation_.SetDict(1, folder + "2.txt");
  automation_.SetDict(2, folder + "3.txt");
  automation_.UseDict(0);
  session_.emplace(play::Session{automation_, *sandbox_.clock, stop_.get_token(), action_log_, settings_,
                                 resources::catalogue(), folder, BattleSandbox::kScreenshotFolder,
                                 bound_window_, running_});
}

PracticeTable::~PracticeTable() {
  session_.reset();
  automation_.UnBindWindow();
  automation_.ReleaseAutomationObject();
  window_.reset();
}

sim::Game& PracticeTable::game() { return *game_; }

std::int64_t PracticeTable::now() const { return sandbox_.clock->now_ms() - origin_ms_; }

void PracticeTable::wait_until(std::int64_t at_ms) {
  const std::int64_t now_ms = now();
  if (at_ms > now_ms) sandbox_.clock->advance(at_ms - now_ms);
}

bool PracticeTable::wait_for_prompt(const std::string& prompt, std::int64_t limit_ms) {
  const std::int64_t end = now() + limit_ms;
  for (; now() <= end; sandbox_.clock->advance(50)) {
    if (game_->battle_view().prompt == prompt) return true;
  }
  return false;
}

void PracticeTable::mark() {
  transcript_mark_ = game_->transcript().size();
  log_mark_ = action_log_.text().size();
}

namespace {

std::vector<std::string> entries_of(const std::vector<sim::Entry>& all, std::size_t from, sim::EntryKind kind) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < all.size(); ++i) {
    if (all[i].kind == kind) texts.push_back(all[i].text);
  }
  return texts;
}

}  // namespace

std::vector<std::string> PracticeTable::clicks() const {
  return entries_of(game_->transcript(), transcript_mark_, sim::EntryKind::click);
}

std::vector<std::string> PracticeTable::answers() const {
  return entries_of(game_->transcript(), transcript_mark_, sim::EntryKind::answer);
}

std::string PracticeTable::transcript() const {
  const std::vector<sim::Entry> all = game_->transcript();
  std::string text;
  for (std::size_t i = transcript_mark_; i < all.size(); ++i) {
    if (all[i].kind == sim::EntryKind::capture || all[i].kind == sim::EntryKind::search) continue;
    text += platform::gbk_to_utf8(sim::format_entry(all[i])) + "\n";
  }
  return text;
}

std::string PracticeTable::log() const { return action_log_.text().substr(log_mark_); }

std::vector<std::string> PracticeTable::log_lines() const {
  std::vector<std::string> lines;
  const std::string text = log();
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void PracticeTable::close_window() {
  window_.reset();  // unregisters the window: it no longer exists
}

bool PracticeTable::file_exists(const std::string& path) const { return platform::file_exists(path); }

ScriptedColours::ScriptedColours() : clock_(std::make_shared<platform::VirtualClock>(0)) {
  auto object = std::make_shared<bridge::testing::FakeObject>();
  object->on("GetColor", [this](std::span<bridge::Arg> args, bridge::ResultKind, bridge::Reply& reply) {
    const int x = args[0].i, y = args[1].i;
    reads_.push_back(std::to_string(x) + "," + std::to_string(y));
    const auto found = colours_.find({x, y});
    reply.text = found == colours_.end() ? "" : found->second;
    return true;
  });
  automation_.AttachObject(object);
  session_.emplace(play::Session{automation_, *clock_, stop_.get_token(), action_log_, settings_,
                                 resources::catalogue(), BattleSandbox::kResourceFolder,
                                 BattleSandbox::kScreenshotFolder, bound_window_, running_});
}

ScriptedColours::~ScriptedColours() { session_.reset(); }

void ScriptedColours::set(play::Point point, std::string colour) { colours_[{point.x, point.y}] = std::move(colour); }

int count_containing(const std::vector<std::string>& lines, const std::string& needle) {
  int count = 0;
  for (const std::string& line : lines) {
    if (line.find(needle) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace kethra::battle::testing
