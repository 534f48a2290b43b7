#pragma once
// Keyboard "windows": WM_KEYDOWN, WM_CHAR and WM_KEYUP posted to the window,
// as a focused window would receive them. The pointer is not this technique's.
#include "component/win32/windows_api.h"

#include "component/input.h"

namespace kethra::component::win32 {

class PostedKeys final : public Input {
 public:
  explicit PostedKeys(HWND window) : window_(window) {}
  bool alive() const override { return IsWindow(window_) != FALSE; }
  bool move_to(int, int) override { return false; }
  bool button_down(MouseButton) override { return false; }
  bool button_up(MouseButton) override { return false; }
  bool wheel(int) override { return false; }
  bool key_down(int virtual_key) override;
  bool key_up(int virtual_key) override;

 private:
  HWND window_;
};

}  // namespace kethra::component::win32
