/*
 * Provides the sandbox and two kinds of table for battle tests. The sandbox maps a resource folder
 * that is unpacked once and shared between processes. ScenarioTable binds a session to a simulated
 * game, and its readers report only what came after the last mark(). ScriptedComponent has no game
 * at all: a fake object answers from tables that the test fills, and records the calls it gets.
 */
#include "battle_test_support.h"

#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bridge/host/com_registry.h"
#include "bridge/host/component_object.h"
#include "tests/bridge/fake_object.h"
#include "platform/files.h"
#include "platform/text.h"
#include "resources/catalogue.h"
#include "resources/resource_pack.h"
#include "resources/unpack.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"
#include "tests/practice/transcript_reading.h"

namespace kethra::battle::testing {
namespace {

// The resource pack, written out once for every test process of the build:
// unpacking takes far longer than a test, and each test case runs in a
// process of its own. The folder is named by the pack's contents and made
// whole under a temporary name first, so parallel processes and a changed
// pack never see a half-written or stale one.
std::string pack_fingerprint() {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const resources::EmbeddedFile& file : resources::resource_pack()) {
    // One running hash takes the bytes of all files in pack order, so the folder's name depends on
    // that order as well as on the contents.
    for (std::uint8_t byte : file.bytes) hash = (hash ^ byte) * 1099511628211ull;
  }
  // Sixteen hex digits and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string shared_resource_root() {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(KETHRA_BATTLE_TEST_CACHE) / ("resources-" + pack_fingerprint());
  std::error_code error;
  // The marker is written after unpacking, so a folder that has it is complete and can be used as
  // it stands.
  if (fs::exists(root / "done", error)) return root.string();
  fs::create_directories(root.parent_path(), error);
  // Made beside the final folder, so that the rename stays within one file system. mkdtemp fills
  // in the X's in place and returns a pointer into this string, which must therefore outlive every
  // use of made.
  std::string pattern = (root.parent_path() / "unpacking-XXXXXX").string();
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) throw std::runtime_error("cannot make a folder for the resources");
  // Drive R points at the temporary folder only while unpacking; map_shared_resources points it at
  // the final root afterwards.
  platform::set_host_drive_root('R', made);
  platform::create_directory(BattleSandbox::kResourceFolder);
  resources::unpack_resource_pack(BattleSandbox::kResourceFolder);
  // The unnamed stream closes at the end of this statement, so the marker is on disk under the
  // folder before the rename.
  std::ofstream(fs::path(made) / "done") << "unpacked\n";
  fs::rename(made, root, error);
  if (error) fs::remove_all(made, error);  // another process was first
  return root.string();
}

void map_shared_resources() {
  // Worked out once per process, while the drive is mapped anew for every sandbox.
  static const std::string root = shared_resource_root();
  platform::set_host_drive_root('R', root);
}

}  // namespace

BattleSandbox::BattleSandbox() {
  platform::create_directory("C:\\desktop\\截图");
  map_shared_resources();
}

// practice_ is built from the sandbox's clock, so sandbox_ must be declared before it in the
// class.
ScenarioTable::ScenarioTable(const std::string& battle_statements, const std::string& start)
    : practice_(*sandbox_.clock, BattleSandbox::kResourceFolder, BattleSandbox::kScreenshotFolder) {
  const sim::ScenarioParse parsed = sim::parse_scenario("start " + start + "\n" + battle_statements);
  if (!parsed.scenario) throw std::runtime_error("scenario: " + platform::gbk_to_utf8(parsed.error));
  game_ = std::make_shared<sim::Game>(*parsed.scenario, 0);
  origin_ms_ = sandbox_.clock->now_ms();
  window_ = std::make_unique<sim::GameWindow>(game_, *sandbox_.clock);
  practice_.bind(window_->window());
}

ScenarioTable::~ScenarioTable() {
  // The callback uses practice_ and origin_ms_, so it must be gone before the members are
  // destroyed.
  if (stop_observer_ != 0) sandbox_.clock->remove_observer(stop_observer_);
}

sim::Game& ScenarioTable::game() { return *game_; }

std::int64_t ScenarioTable::now() const { return sandbox_.clock->now_ms() - origin_ms_; }

void ScenarioTable::wait_until(std::int64_t at_ms) {
  const std::int64_t now_ms = now();
  // A time already reached is no wait: at 1200, waiting until 2000 advances by 800, and asking for
  // 2000 again does nothing.
  if (at_ms > now_ms) sandbox_.clock->advance(at_ms - now_ms);
}

// Needs an exact match, and looks before the first advance as well as at the limit itself. With a
// limit of 100 it looks at 0, 50 and 100 ms, then gives up with the clock at 150.
bool ScenarioTable::wait_for_prompt(const std::string& prompt, std::int64_t limit_ms) {
  const std::int64_t end = now() + limit_ms;
  for (; now() <= end; sandbox_.clock->advance(50)) {
    if (game_->battle_view().prompt == prompt) return true;
  }
  return false;
}

// Remembers how far the transcript, the log and the waited time have got. The readers start from
// these positions, so a test can set up a situation, mark it and check only the step that follows.
void ScenarioTable::mark() {
  transcript_mark_ = game_->transcript().size();
  log_mark_ = practice_.action_log.text().size();
  waited_mark_ = practice_.waited_ms();
}

std::int64_t ScenarioTable::waited() const { return practice_.waited_ms() - waited_mark_; }

std::vector<std::string> ScenarioTable::clicks() const {
  return kethra::testing::clicks_of(game_->transcript(), transcript_mark_);
}

std::vector<std::string> ScenarioTable::answers() const {
  return kethra::testing::entries_of(game_->transcript(), sim::EntryKind::answer, transcript_mark_);
}

std::string ScenarioTable::transcript() const {
  const std::vector<sim::Entry> all = game_->transcript();
  std::string text;
  for (std::size_t i = transcript_mark_; i < all.size(); ++i) {
    // Captures and searches are left out, so that the text shows what the session did rather than
    // each look it took.
    if (all[i].kind == sim::EntryKind::capture || all[i].kind == sim::EntryKind::search) continue;
    text += platform::gbk_to_utf8(sim::format_entry(all[i])) + "\n";
  }
  return text;
}

std::string ScenarioTable::log() const { return practice_.action_log.text().substr(log_mark_); }

std::vector<std::string> ScenarioTable::log_lines() const {
  std::vector<std::string> lines = kethra::testing::log_lines(log());
  for (std::string& line : lines) {
    // Removes the line end, unlike LoopTable::log_lines_after, which keeps it. A last line without
    // one stays as it is.
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0) line.resize(line.size() - 2);
  }
  return lines;
}

void ScenarioTable::stop_at(std::int64_t at_ms) {
  stop_observer_ = sandbox_.clock->add_observer([this, at_ms](std::int64_t now_ms) {
    if (now_ms - origin_ms_ >= at_ms) practice_.stop.request_stop();
  });
}

void ScenarioTable::close_window() {
  // game_ is held separately, so the game and its transcript can still be read after this.
  window_.reset();  // unregisters the window: it no longer exists
}

bool ScenarioTable::file_exists(const std::string& path) const { return platform::file_exists(path); }

// The handlers capture this and look up their tables at the moment of the call, so answers set
// after construction still take effect.
ScriptedComponent::ScriptedComponent() : clock_(std::make_shared<platform::VirtualClock>(0)) {
  using bridge::Arg;
  using bridge::Reply;
  using bridge::ResultKind;
  auto object = std::make_shared<bridge::testing::FakeObject>();
  const auto point = [](std::span<Arg> args) { return std::to_string(args[0].i) + "," + std::to_string(args[1].i); };
  object->on("GetColor", [this, point](std::span<Arg> args, ResultKind, Reply& reply) {
    // Colour reads have a list of their own and do not appear among calls_. A point without a set
    // colour answers with an empty text.
    colour_reads_.push_back(point(args));
    const auto found = colours_.find({args[0].i, args[1].i});
    reply.text = found == colours_.end() ? "" : found->second;
    return true;
  });
  object->on("MoveTo", [this, point](std::span<Arg> args, ResultKind, Reply& reply) {
    calls_.push_back("move " + point(args));
    reply.number = 1;
    return true;
  });
  object->on("LeftClick", [this](std::span<Arg>, ResultKind, Reply& reply) {
    calls_.push_back("click");
    reply.number = 1;
    return true;
  });
  object->on("UseDict", [this](std::span<Arg> args, ResultKind, Reply& reply) {
    // Remembered because the Ocr handler picks its text by the dictionary selected last.
    dictionary_ = args[0].i;
    calls_.push_back("dict " + std::to_string(dictionary_));
    reply.number = 1;
    return true;
  });
  object->on("Ocr", [this](std::span<Arg> args, ResultKind, Reply& reply) {
    calls_.push_back("ocr " + std::to_string(dictionary_) + " " + std::to_string(args[0].i) + "," +
                     std::to_string(args[1].i) + "," + std::to_string(args[2].i) + "," + std::to_string(args[3].i));
    // Only the dictionary and the left edge choose the text; the other three bounds are just
    // recorded. After set_text(0, 255, ...), any read with dictionary 0 and left edge 255 gets
    // that text.
    const auto found = texts_.find({dictionary_, args[0].i});
    reply.text = found == texts_.end() ? "" : found->second;
    return true;
  });
  object->on("FindPicEx", [this](std::span<Arg> args, ResultKind, Reply& reply) {
    calls_.push_back("find " + args[4].text);
    reply.text = pictures ? pictures(args[4].text) : "";
    return true;
  });
  object->on("Capture", [this](std::span<Arg> args, ResultKind, Reply& reply) {
    // Only the path is recorded; no file is written.
    calls_.push_back("capture " + args[4].text);
    reply.number = 1;
    return true;
  });
  practice_.emplace(*clock_, BattleSandbox::kResourceFolder, BattleSandbox::kScreenshotFolder, object);
}

ScriptedComponent::~ScriptedComponent() = default;

void ScriptedComponent::show_leave_button_for(int searches) {
  // The count lives in the closure and rises only for lists that hold the leave button. With
  // searches at 2, the first two such searches find it and the third does not. This replaces any
  // earlier pictures hook.
  pictures = [searches, seen = 0](const std::string& list) mutable -> std::string {
    if (list.find("离开1_1") == std::string::npos) return "";
    return ++seen <= searches ? "0,970,30" : "";
  };
}

void ScriptedComponent::set_colour(play::Point point, std::string colour) {
  colours_[{point.x, point.y}] = std::move(colour);
}

void ScriptedComponent::set_text(int dictionary, int left, std::string text) {
  texts_[{dictionary, left}] = std::move(text);
}

// Counts lines, not matches: a line that holds the needle twice counts once.
int count_containing(const std::vector<std::string>& lines, const std::string& needle) {
  int count = 0;
  for (const std::string& line : lines) {
    if (line.find(needle) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace kethra::battle::testing
