#pragma once
// The practice game as a window of the host build: a process "GAME.EXE" with
// one visible top-level window titled "GAME" in the platform's host registry,
// whose Display is the game's current frame and whose Input goes into the
// game. The component's BindWindow on the host finds them by the window
// handle, so discovery, binding and every component method work on it as on
// the real game.
//
// Searches: the Display records every rectangle it is asked for (a capture
// entry in the transcript), and the component tells it every picture search
// (templates, region, hits), which Game::note_search checks against the screen.
//
// Time: on a virtual clock every look at the screen costs kLookCostUs, the
// one model of the game's time for the tests, the demo, the benchmarks and
// the rehearsal; input costs nothing (a posted message).
#include <atomic>
#include <cstdint>
#include <memory>

#include "component/display.h"
#include "component/input.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "sim/game.h"

namespace kethra::sim {

// Game time is the clock's time minus the clock's time when the window opened.
class GameClock {
 public:
  explicit GameClock(platform::Clock& clock) : clock_(clock), origin_(clock.now_ms()) {}
  std::int64_t now() const { return clock_.now_ms() - origin_; }

 private:
  platform::Clock& clock_;
  std::int64_t origin_;
};

// What one look at the screen costs: a grab of the asked rectangle of the
// game window and the search or read the component makes over it. On a real
// window that takes time while the game goes on; in virtual time nothing
// would pass, and a loop that only looks (a battle pass over a question it
// leaves unanswered) would stop the game's clock. So in virtual time every
// look moves the clock on by this much. Measured: a GDI grab of a line of
// text under Wine 0.12 ms, of a button 0.06 ms (bench/gdi_grab_bench.cpp),
// the search or read over it about 0.05 ms (bench/battle_pass_bench.cpp:
// 0.09 ms for a pass of two looks); rounded up.
inline constexpr std::int64_t kLookCostUs = 200;

class GameDisplay final : public component::Display {
 public:
  // `virtual_clock`: the clock every look is charged to (nullptr in real
  // time, where the look takes its own time).
  GameDisplay(std::shared_ptr<Game> game, std::shared_ptr<const GameClock> clock,
              platform::VirtualClock* virtual_clock = nullptr);
  bool alive() const override;
  int client_width() const override { return kClientWidth; }
  int client_height() const override { return kClientHeight; }
  bool capture(const imaging::Rect& area, imaging::Bitmap& out) override;
  // Every picture search goes into the transcript, with its templates as
  // "图片\..." paths, so a template shown outside the region searched is seen.
  void note_search(const std::vector<std::string>& paths, const imaging::Rect& area, int hits) override;
  void close();

 private:
  // Moves the virtual clock on by one look's cost, in whole milliseconds
  // once the looks' microseconds add up to one.
  void charge_look();

  std::shared_ptr<Game> game_;
  std::shared_ptr<const GameClock> clock_;
  platform::VirtualClock* virtual_clock_;
  std::atomic<std::int64_t> owed_us_{0};
  std::atomic<bool> open_{true};
};

class GameInput final : public component::Input {
 public:
  GameInput(std::shared_ptr<Game> game, std::shared_ptr<const GameClock> clock);
  bool alive() const override;
  bool move_to(int x, int y) override;
  bool button_down(component::MouseButton button) override;
  bool button_up(component::MouseButton button) override;
  bool wheel(int clicks) override;
  bool key_down(int virtual_key) override;
  bool key_up(int virtual_key) override;
  void close();

 private:
  std::shared_ptr<Game> game_;
  std::shared_ptr<const GameClock> clock_;
  std::atomic<bool> open_{true};
};

// Registers the process and window and their backends for its lifetime; a
// virtual clock moves the game along with every wait. When the game's quit
// time passes, the window and the process go away as the real game's do.
class GameWindow {
 public:
  GameWindow(std::shared_ptr<Game> game, platform::Clock& clock);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  platform::WindowHandle window() const { return window_; }
  std::uint32_t pid() const { return pid_; }
  Game& game() { return *game_; }
  std::int64_t now() const { return clock_->now(); }

 private:
  // The window and the process in the registry, shared with the clock's
  // observer (which may still run while the window is destroyed).
  struct Registration {
    std::shared_ptr<GameDisplay> display;
    std::shared_ptr<GameInput> input;
    std::uint32_t pid = 0;
    platform::WindowHandle window = 0;
    std::atomic<bool> closed{false};
    void close();  // the window and the process leave the registry
  };
  std::shared_ptr<Game> game_;
  std::shared_ptr<const GameClock> clock_;
  platform::VirtualClock* virtual_clock_ = nullptr;  // before the display, which charges its looks to it
  std::shared_ptr<GameDisplay> display_;
  std::shared_ptr<GameInput> input_;
  int observer_ = 0;
  std::uint32_t pid_ = 0;
  platform::WindowHandle window_ = 0;
  std::shared_ptr<Registration> registration_;
};

// Makes shell_execute of "GAME.EXE" open a game on `scenario` (the current
// clock), as starting the executable does on Windows. The window lives until
// close_started_game() or the next start.
void register_game_program(Scenario scenario);
void close_started_game();
// The game started through the program registry, or nullptr.
GameWindow* started_game();

}  // namespace kethra::sim
