// One battle pass on a full frame of the practice game: the leave-button
// test, the prompt read, its classification and the searches its answer
// makes. The frame is a still taken from the game, behind a window of its
// own, and time is virtual: the pauses the battle makes cost nothing here,
// so the figure is our own time alone. Goal: at most 2 ms a pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "battle/battle_loop.h"
#include "component/host/window_backends.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "play/session.h"
#include "resources/unpack.h"
#include "sim/game.h"
#include "sim/scenario.h"
#include "tests/host_game/host_game.h"
#include "tests/practice/practice_session.h"

namespace {

using namespace kethra;

constexpr const char* kResourceFolder = "C:\\temp\\";

// A still frame of the game: what the component reads; input goes nowhere.
class StillFrame final : public component::Display, public component::Input {
 public:
  explicit StillFrame(imaging::Bitmap frame) : frame_(std::move(frame)) {}
  bool alive() const override { return true; }
  int client_width() const override { return frame_.width(); }
  int client_height() const override { return frame_.height(); }
  bool capture(const imaging::Rect& area, imaging::Bitmap& out) override {
    const imaging::Rect clipped{std::max(area.left, 0), std::max(area.top, 0),
                                std::min(area.right, frame_.width()), std::min(area.bottom, frame_.height())};
    if (clipped.right <= clipped.left || clipped.bottom <= clipped.top) return false;
    out = imaging::Bitmap(clipped.right - clipped.left, clipped.bottom - clipped.top);
    for (int y = clipped.top; y < clipped.bottom; ++y)
      for (int x = clipped.left; x < clipped.right; ++x) out.at(x - clipped.left, y - clipped.top) = frame_.at(x, y);
    return true;
  }
  bool move_to(int, int) override { return true; }
  bool button_down(component::MouseButton) override { return true; }
  bool button_up(component::MouseButton) override { return true; }
  bool wheel(int) override { return true; }
  bool key_down(int) override { return true; }
  bool key_up(int) override { return true; }

 private:
  imaging::Bitmap frame_;
};

// The host sandbox with the resources unpacked, once.
struct Drive : kethra::testing::HostSandbox {
  Drive() {
    platform::create_directory("C:\\desktop\\截图");
    resources::unpack_resource_pack(kResourceFolder);
  }
};

Drive& drive() {
  static Drive instance;
  return instance;
}

// The game staged by `scenario` at game time `at_ms`, as a still frame bound
// through the host component, with a session over it.
class Table {
 public:
  Table(const std::string& scenario, std::int64_t at_ms)
      : practice_(std::in_place, *drive().clock, kResourceFolder, "C:\\desktop\\截图\\") {
    sim::Game game(*sim::parse_scenario("start battle\n" + scenario).scenario, 0);
    game.advance_to(at_ms);
    screen_ = std::make_shared<StillFrame>(game.frame(at_ms));
    pid_ = platform::host_register_process("GAME.EXE");
    window_ = platform::host_register_window(pid_, "GAME", "GameWindowClass", true);
    component::host::register_window_backend(window_, {screen_, screen_});
    practice_->bind(window_);
  }
  ~Table() {
    practice_.reset();
    component::host::unregister_window_backend(window_);
    platform::host_unregister_process(pid_);
  }
  play::Session& session() { return practice_->session(); }

 private:
  std::optional<kethra::testing::PracticeSession> practice_;
  std::shared_ptr<StillFrame> screen_;
  std::uint32_t pid_ = 0;
  platform::WindowHandle window_ = 0;
};

void run_passes(benchmark::State& state, const std::string& scenario, std::int64_t at_ms) {
  Table table(scenario, at_ms);
  battle::BattlePass pass;
  battle::BattleMemory memory;
  for (auto _ : state) {
    const battle::PassEnd end = battle::PlayPass(table.session(), pass, memory);
    benchmark::DoNotOptimize(end);
  }
  // What the passes read, to see the frame is the one meant.
  state.SetLabel(pass.prompt.empty() ? "no prompt" : platform::gbk_to_utf8(pass.prompt));
}

// Between turns: nothing asked; pop-up windows, auto-play and the grey table
// are looked for.
void BM_PassWithoutPrompt(benchmark::State& state) { run_passes(state, "hand 闪/红桃2\n", 200); }

// Our play phase with a hand of nothing to play: each pass tries its group.
void BM_PassInOurPlayPhase(benchmark::State& state) {
  run_passes(state, "hand 闪/红桃2 闪/黑桃3 闪/方片4 闪/梅花5 闪/红桃6 闪/红桃7\n", 1500);
}

// A question the battle leaves unanswered.
void BM_PassOverAnUnansweredQuestion(benchmark::State& state) {
  run_passes(state, "at 0 prompt yesno 是否发动诀别\n", 100);
}

// A card aimed at us that no row of the table answers for us.
void BM_PassOverAnAimedCard(benchmark::State& state) {
  run_passes(state, "at 0 aim 3 无中生有 自己\n", 100);
}

BENCHMARK(BM_PassWithoutPrompt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassInOurPlayPhase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassOverAnUnansweredQuestion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassOverAnAimedCard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
