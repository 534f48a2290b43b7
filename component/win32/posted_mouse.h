#pragma once
// Mouse "windows3": mouse messages posted to the window, or to the child
// under the point, with client coordinates. The game needs no focus and the
// user's pointer is not taken. Keys are not this technique's.
#include "component/win32/windows_api.h"

#include "component/input.h"

namespace kethra::component::win32 {

class PostedMouse final : public Input {
 public:
  explicit PostedMouse(HWND window) : window_(window) {}
  bool alive() const override { return IsWindow(window_) != FALSE; }
  bool move_to(int x, int y) override;
  bool button_down(MouseButton button) override;
  bool button_up(MouseButton button) override;
  bool wheel(int clicks) override;
  bool key_down(int) override { return false; }
  bool key_up(int) override { return false; }

 private:
  bool post(UINT message);
  HWND window_;
  int x_ = 0, y_ = 0;
  WPARAM held_ = 0;  // MK_ flags of the buttons held down
};

}  // namespace kethra::component::win32
