/*
 * Plays one assistant session against the practice game and reduces it to text, an error line and
 * an exit status. Options are checked first, then the folder is mapped and a virtual clock
 * installed, and only then is the program created, so it starts inside that setting. Binding the
 * game and running the worker form a chain: the first failure supplies the error and skips what
 * follows, yet the window is still closed and the requested files are written.
 */
#include "control/host/rehearsal.h"

#include <filesystem>
#include <fstream>

#include "control/host/folder_settings.h"
#include "control/host/game_launcher.h"
#include "control/host/run_for.h"
#include "control/program.h"
#include "control/run_control.h"
#include "control/ui/window.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace kethra::control::host {

namespace {

namespace fs = std::filesystem;

// The drive the folder of --folder is mapped to; the program sees it as its
// current, run, temporary and desktop folder at once.
constexpr char kFolderDrive = 'K';
constexpr const char* kFolderRoot = "K:\\";

// The tower row the demo runs on when no folder of its own is given.
const std::vector<std::string> kDemoTowerRow = {"10", "11", "12", "13", "1"};

// Digits only, so "-5", "1.5" and the empty text are refused. Twelve digits at most keep the value
// far inside 64 bits without an overflow check.
std::optional<std::int64_t> parse_milliseconds(const std::string& text) {
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Looks without creating or opening anything. A bare name such as "run.log" has no parent and is
// checked against the current folder. `error` is set only on false.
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

std::string utf8(const std::string& gbk) { return platform::gbk_to_utf8(gbk); }

// The text of the last message box shown after the first `earlier` ones, or
// the empty text.
std::string last_message_box(std::size_t earlier) {
  // `earlier` is a count, not an index: with 2 boxes before and 2 now the text is empty, with 3
  // now it is the third's.
  const std::vector<platform::ShownMessageBox> boxes = platform::host_message_boxes();
  return boxes.size() > earlier ? boxes.back().text : std::string();
}

// Why a run did not start or end as asked; empty when it did.
std::string run_failure(const RunOutcome& outcome, const std::string& final_status, std::int64_t run_ms,
                        std::size_t earlier_boxes) {
  if (!outcome.started) {
    const std::string shown = last_message_box(earlier_boxes);
    return "kethra-headless: the run did not start" + (shown.empty() ? std::string() : ": " + utf8(shown));
  }
  // Tested before the status, since a cut run is ended by pressing stop too and may show the idle
  // text like a finished one.
  if (outcome.cut_short) {
    return "kethra-headless: the run was cut at the real-time limit, virtual time reached " +
           std::to_string(outcome.virtual_ms) + " of " + std::to_string(run_ms) + " ms";
  }
  // A pressed stop is expected to leave the idle text; any other status is taken as the worker's
  // own reason for ending.
  if (final_status != kIdleText) return "kethra-headless: the run ended by itself: " + utf8(final_status);
  return {};
}

RehearsalResult play(const RehearsalOptions& options, sim::Scenario scenario, platform::VirtualClock& clock) {
  RehearsalResult result;
  Program program;
  ui::Window& window = program.window();
  RunContext& context = program.context();
  if (!window.open(ui::Presentation::Headless)) {
    return {kRehearsalFailed, "", "kethra-headless: the window cannot be made"};
  }
  window.activate();
  // Start-up must be over and its pending window tasks run before a control is set, or they could
  // overwrite the settings.
  context.init_thread.join();
  window.process_pending();

  // Only a folder of the user's own has settings to rehearse; without one the
  // host's default folder is shared by every run, and the demo plays the
  // window as it starts.
  if (options.folder) {
    for (const std::string& item : set_controls_from_settings(window, context.settings_file())) {
      result.output += "peizhi.ini: " + utf8(item) + " fits no control, not set\n";
    }
  } else if (window.listview_item_count(ui::kTowerList) == 0) {
    window.listview_append_row(ui::kTowerList, kDemoTowerRow);
  }

  // Made before the click that opens GAME.EXE, and after `program`, so it is destroyed first. Its
  // copy of the stop source shares the context's stop state.
  GameLauncher launcher(std::move(scenario), clock, context.window_closing);
  window.click(ui::kOpenGameButton);
  const std::string bound_status = window.text(ui::kStatusLabel);
  result.output += utf8(bound_status) + "\n";
  // Asked first: the refused fourth start leaves the third game in place, so game() would not be
  // null here.
  if (launcher.gave_up()) {
    result.error = "kethra-headless: the practice game ended before it was found, " +
                   std::to_string(kGameStartLimit) + " starts in a row (a quit too early in the scenario?)";
  } else if (launcher.game() == nullptr) {
    result.error = "kethra-headless: the practice game did not start";
  } else if (context.last_binding_failed.load()) {
    result.error = "kethra-headless: " + utf8(bound_status);
  } else {
    // Counted after binding, so a box shown earlier is not reported as the reason the run was
    // refused.
    const std::size_t earlier_boxes = platform::host_message_boxes().size();
    const RunOutcome outcome = run_for_at_most(program, clock, options.run_ms, options.real_time_limit);
    const std::string final_status = window.text(ui::kStatusLabel);
    result.output += utf8(final_status) + "\n";
    result.error = run_failure(outcome, final_status, options.run_ms, earlier_boxes);
  }
  // Closed before the log is read, so lines added while closing are kept too.
  window.close();
  const std::string action_log = window.text(ui::kActionLog);
  result.output += utf8(action_log);
  if (!result.error.empty()) result.status = kRehearsalFailed;

  // What the run left is written however it went.
  if (options.log && !write_utf8_file(*options.log, action_log)) {
    result.status = kRehearsalFailed;
    // A failed write replaces the run's own error, keeping it one line.
    result.error = "kethra-headless: cannot write the log " + *options.log;
  }
  // With no game started the transcript is written empty; after restarts it covers only the last
  // game.
  const std::string transcript = launcher.game() != nullptr ? launcher.game()->game().transcript_text() : "";
  if (options.transcript && !write_utf8_file(*options.transcript, transcript)) {
    result.status = kRehearsalFailed;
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
    // Taken as it stands, even if it looks like an option: in "--log --run 5" the log is named
    // "--run" and "5" is then unknown. A repeated option keeps its last value.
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
      return {kRehearsalRefused, "", "kethra-headless: scenario " + *options.scenario + ": " + platform::gbk_to_utf8(parsed.error)};
    }
    scenario = std::move(*parsed.scenario);
  }
  std::string error;
  // These look at the folders as they are now: with --folder new --log new/run.log the log is
  // refused unless "new" already exists.
  if (options.log && !writable_target(*options.log, error, "log")) return {kRehearsalRefused, "", error};
  if (options.transcript && !writable_target(*options.transcript, error, "transcript")) return {kRehearsalRefused, "", error};
  if (options.folder) {
    std::error_code code;
    fs::create_directories(*options.folder, code);
    // An existing folder is no error to create_directories, so the folder itself is asked, not the
    // call's result.
    if (!fs::is_directory(*options.folder)) {
      return {kRehearsalRefused, "", "kethra-headless: cannot make the folder " + *options.folder +
                         (code ? ": " + code.message() : std::string())};
    }
    use_folder(fs::absolute(*options.folder).string());
  }

  // The clock is current before play builds the program, and is taken out only after play has
  // destroyed the window and the game that use it.
  auto clock = std::make_shared<platform::VirtualClock>();
  platform::set_current_clock(clock);
  RehearsalResult result = play(options, std::move(scenario), *clock);
  platform::set_current_clock(nullptr);
  return result;
}

}  // namespace kethra::control::host
