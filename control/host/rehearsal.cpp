#include "control/host/rehearsal.h"

#include <filesystem>
#include <fstream>

#include "control/host/run_for.h"
#include "control/program.h"
#include "control/run_control.h"
#include "control/ui/window.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sim/host/game_window.h"

namespace kethra::control::host {

namespace {

namespace fs = std::filesystem;

// The drive the folder of --folder is mapped to; the program sees it as its
// current, run, temporary and desktop folder at once.
constexpr char kFolderDrive = 'K';
constexpr const char* kFolderRoot = "K:\\";

// The tower row the demo runs on when no folder of its own is given.
const std::vector<std::string> kDemoTowerRow = {"10", "11", "12", "13", "1"};

std::optional<std::int64_t> parse_milliseconds(const std::string& text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool writable_target(const std::string& path, std::string& error, const char* what) {
  const fs::path target(path);
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code code;
  if (!fs::is_directory(parent, code)) {
    error = std::string("kethra-headless: cannot write the ") + what + " " + path + ": no folder " +
            parent.string();
    return false;
  }
  if (fs::is_directory(target, code)) {
    error = std::string("kethra-headless: cannot write the ") + what + " " + path + ": it is a folder";
    return false;
  }
  return true;
}

bool write_utf8_file(const std::string& path, const std::string& gbk) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << platform::gbk_to_utf8(gbk);
  return static_cast<bool>(out);
}

void use_folder(const std::string& linux_folder) {
  platform::set_host_drive_root(kFolderDrive, linux_folder);
  platform::set_current_directory(kFolderRoot);
  platform::set_host_run_directory(kFolderRoot);
  platform::set_host_special_folder(platform::kFolderTemporary, kFolderRoot);
  platform::set_host_special_folder(platform::kFolderDesktop, kFolderRoot);
}

RehearsalResult play(const RehearsalOptions& options, platform::VirtualClock& clock) {
  RehearsalResult result;
  Program program;
  ui::Window& window = program.window();
  RunContext& context = program.context();
  if (!window.open(ui::Presentation::Headless)) {
    return {1, "", "kethra-headless: the window cannot be made"};
  }
  window.activate();
  context.init_thread.join();
  window.process_pending();

  window.click(ui::kOpenGameButton);
  result.output += platform::gbk_to_utf8(window.text(ui::kStatusLabel)) + "\n";
  sim::GameWindow* game = sim::started_game();
  if (game == nullptr) {
    window.close();
    return {1, result.output, "kethra-headless: the practice game did not start"};
  }
  if (!options.folder && window.listview_item_count(ui::kTowerList) == 0) {
    window.listview_append_row(ui::kTowerList, kDemoTowerRow);
  }

  run_for(program, clock, options.run_ms);
  result.output += platform::gbk_to_utf8(window.text(ui::kStatusLabel)) + "\n";
  window.close();
  const std::string action_log = window.text(ui::kActionLog);
  result.output += platform::gbk_to_utf8(action_log);

  if (options.log && !write_utf8_file(*options.log, action_log)) {
    result.status = 2;
    result.error = "kethra-headless: cannot write the log " + *options.log;
  }
  if (options.transcript && !write_utf8_file(*options.transcript, game->game().transcript_text())) {
    result.status = 2;
    result.error = "kethra-headless: cannot write the transcript " + *options.transcript;
  }
  return result;
}

}  // namespace

std::variant<RehearsalOptions, std::string> parse_rehearsal_arguments(const std::vector<std::string>& arguments) {
  RehearsalOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    std::optional<std::string>* target = nullptr;
    if (name == "--scenario") target = &options.scenario;
    if (name == "--folder") target = &options.folder;
    if (name == "--log") target = &options.log;
    if (name == "--transcript") target = &options.transcript;
    if (target == nullptr && name != "--run") return "kethra-headless: unknown argument " + name;
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
      return "kethra-headless: " + name + " needs a value";
    }
    const std::string& value = arguments[++i];
    if (target != nullptr) {
      *target = value;
      continue;
    }
    const std::optional<std::int64_t> ms = parse_milliseconds(value);
    if (!ms) return "kethra-headless: --run takes milliseconds, not " + value;
    options.run_ms = *ms;
  }
  return options;
}

RehearsalResult rehearse(const RehearsalOptions& options) {
  // Every check that can refuse comes before anything is written.
  sim::Scenario scenario;
  if (options.scenario) {
    sim::ScenarioParse parsed = sim::load_scenario_file(*options.scenario);
    if (!parsed.scenario) {
      return {2, "", "kethra-headless: scenario " + *options.scenario + ": " + platform::gbk_to_utf8(parsed.error)};
    }
    scenario = std::move(*parsed.scenario);
  }
  std::string error;
  if (options.log && !writable_target(*options.log, error, "log")) return {2, "", error};
  if (options.transcript && !writable_target(*options.transcript, error, "transcript")) return {2, "", error};
  if (options.folder) {
    std::error_code code;
    fs::create_directories(*options.folder, code);
    if (!fs::is_directory(*options.folder)) {
      return {2, "", "kethra-headless: cannot make the folder " + *options.folder +
                         (code ? ": " + code.message() : std::string())};
    }
    use_folder(fs::absolute(*options.folder).string());
  }

  auto clock = std::make_shared<platform::VirtualClock>();
  platform::set_current_clock(clock);
  sim::register_game_program(std::move(scenario));
  RehearsalResult result = play(options, *clock);
  sim::close_started_game();
  platform::set_current_clock(nullptr);
  return result;
}

}  // namespace kethra::control::host
