#pragma once
// Keyboard "normal": real key input (SendInput) after bringing the window to
// the foreground, so the keys reach it as typed keys do.
#include "component/win32/windows_api.h"

#include "component/input.h"

namespace kethra::component::win32 {

class RealKeys final : public Input {
 public:
  explicit RealKeys(HWND window) : window_(window) {}
  bool alive() const override { return IsWindow(window_) != FALSE; }
  bool move_to(int, int) override { return false; }
  bool button_down(MouseButton) override { return false; }
  bool button_up(MouseButton) override { return false; }
  bool wheel(int) override { return false; }
  bool key_down(int virtual_key) override { return send(virtual_key, false); }
  bool key_up(int virtual_key) override { return send(virtual_key, true); }

 private:
  bool send(int virtual_key, bool release);
  HWND window_;
};

}  // namespace kethra::component::win32
