// A stand-in game for host tests: a private drive C with virtual time, and a
// game window the host component can bind (its pixels, and a record of the
// pointer moves, clicks and captured rectangles).
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/display.h"
#include "component/input.h"
#include "platform/clock.h"
#include "platform/processes.h"

namespace kethra::testing {

// A fresh drive C for the test: current directory C:\kethra, temporary folder
// C:\temp\, desktop C:\desktop\, a virtual clock, empty host registries.
class HostSandbox {
 public:
  HostSandbox();
  ~HostSandbox();
  std::shared_ptr<platform::VirtualClock> clock;
  std::string native_root;  // the Linux folder behind drive C
};

// The pixels and input of a stand-in game window.
class FakeScreen final : public component::Display, public component::Input {
 public:
  FakeScreen(int width, int height);

  // Draws a template of `size` pixels (a pattern unique to `seed`) at (x, y)
  // and writes it as a BMP file at the GBK path.
  void place_template(const std::string& bmp_path, int x, int y, int seed, int size = 12);
  void clear_templates();
  // Moves each channel of `count` pixels of row y, from x on, by `delta`
  // (up, or down where that would pass 255).
  void tint(int x, int y, int count, int delta);
  void close() { alive_ = false; }

  // Captured rectangles (left, top, right, bottom) in the order asked.
  std::vector<std::array<int, 4>> captures() const;
  // "move x,y" and "click x,y" entries in order.
  std::vector<std::string> events() const;
  // The next `count` clicks fail.
  void fail_next_clicks(int count) { failing_clicks_ = count; }
  int click_attempts() const { return click_attempts_; }
  // Called with the attempt's number (from 1) at every press; set it before use.
  std::function<void(int attempt)> on_click_attempt;

  bool alive() const override { return alive_; }
  int client_width() const override { return width_; }
  int client_height() const override { return height_; }
  bool capture(const imaging::Rect& area, imaging::Bitmap& out) override;
  bool move_to(int x, int y) override;
  bool button_down(component::MouseButton button) override;
  bool button_up(component::MouseButton button) override;
  bool wheel(int) override { return true; }
  bool key_down(int) override { return true; }
  bool key_up(int) override { return true; }

 private:
  mutable std::mutex mutex_;
  int width_, height_;
  imaging::Bitmap frame_;
  std::vector<std::array<int, 4>> captures_;
  std::vector<std::string> events_;
  int x_ = 0, y_ = 0;
  std::atomic<bool> alive_{true};
  std::atomic<int> failing_clicks_{0};
  std::atomic<int> click_attempts_{0};
};

// A process "GAME.EXE" with a visible window "GAME" backed by a FakeScreen.
struct FakeGame {
  explicit FakeGame(int width = 1100, int height = 1100);
  ~FakeGame();
  std::shared_ptr<FakeScreen> screen;
  std::uint32_t pid = 0;
  platform::WindowHandle window = 0;
};

}  // namespace kethra::testing
