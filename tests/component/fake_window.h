#pragma once
// A window for the component's host tests: a picture the test paints, and a
// log of every pointer and key event the component sends.
#include <memory>
#include <string>
#include <vector>

#include "component/display.h"
#include "component/host/window_backends.h"
#include "component/imaging/picture_search.h"
#include "component/input.h"

namespace kethra::component::testing {

class FakeWindow final : public Display, public Input {
 public:
  FakeWindow(int width, int height, imaging::Pixel fill) : screen(width, height, fill) {}

  imaging::Bitmap screen;
  std::vector<std::string> events;  // "move 3,4", "down L", "up L", "key down 8", ...
  bool open = true;
  int captures = 0;

  bool alive() const override { return open; }
  int client_width() const override { return screen.width(); }
  int client_height() const override { return screen.height(); }
  bool capture(const imaging::Rect& area, imaging::Bitmap& out) override {
    if (!open) return false;
    const imaging::Rect r = imaging::clamp_region(area, screen.width(), screen.height());
    if (r.empty()) return false;
    ++captures;
    out = imaging::Bitmap(r.width(), r.height());
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) out.at(x, y) = screen.at(r.left + x, r.top + y);
    return true;
  }

  bool move_to(int x, int y) override { return log("move " + std::to_string(x) + "," + std::to_string(y)); }
  bool button_down(MouseButton b) override { return log(std::string("down ") + name(b)); }
  bool button_up(MouseButton b) override { return log(std::string("up ") + name(b)); }
  bool wheel(int clicks) override { return log("wheel " + std::to_string(clicks)); }
  bool key_down(int vk) override { return log("key down " + std::to_string(vk)); }
  bool key_up(int vk) override { return log("key up " + std::to_string(vk)); }

 private:
  static const char* name(MouseButton b) { return b == MouseButton::Left ? "L" : b == MouseButton::Right ? "R" : "M"; }
  bool log(std::string event) {
    if (!open) return false;
    events.push_back(std::move(event));
    return true;
  }
};

// Registers a fake window under a handle for the length of a test.
struct RegisteredWindow {
  std::int64_t handle;
  std::shared_ptr<FakeWindow> window;
  RegisteredWindow(std::int64_t h, int width, int height, imaging::Pixel fill)
      : handle(h), window(std::make_shared<FakeWindow>(width, height, fill)) {
    host::register_window_backend(handle, host::WindowBackend{window, window});
  }
  ~RegisteredWindow() { host::unregister_window_backend(handle); }
  RegisteredWindow(const RegisteredWindow&) = delete;
  RegisteredWindow& operator=(const RegisteredWindow&) = delete;
};

}  // namespace kethra::component::testing
