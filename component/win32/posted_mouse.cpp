#include "component/win32/posted_mouse.h"

namespace kethra::component::win32 {
namespace {

struct ButtonMessages {
  UINT down, up;
  WPARAM flag;
};

ButtonMessages messages_of(MouseButton button) {
  switch (button) {
    case MouseButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
    case MouseButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
    case MouseButton::Left: break;
  }
  return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
}

}  // namespace

// The message goes to the deepest visible child under the point, in that
// child's client coordinates; to the window itself when no child is there.
bool PostedMouse::post(UINT message) {
  if (!alive()) return false;
  HWND target = window_;
  POINT point{x_, y_};
  for (;;) {
    HWND child = ChildWindowFromPointEx(target, point, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
    if (child == nullptr || child == target) break;
    MapWindowPoints(target, child, &point, 1);
    target = child;
  }
  return PostMessageW(target, message, held_, MAKELPARAM(point.x, point.y)) != FALSE;
}

bool PostedMouse::move_to(int x, int y) {
  x_ = x;
  y_ = y;
  return post(WM_MOUSEMOVE);
}

bool PostedMouse::button_down(MouseButton button) {
  const ButtonMessages m = messages_of(button);
  held_ |= m.flag;
  return post(m.down);
}

bool PostedMouse::button_up(MouseButton button) {
  const ButtonMessages m = messages_of(button);
  held_ &= ~m.flag;
  return post(m.up);
}

// WM_MOUSEWHEEL carries screen coordinates and goes to the window itself.
bool PostedMouse::wheel(int clicks) {
  if (!alive()) return false;
  POINT screen{x_, y_};
  ClientToScreen(window_, &screen);
  const WPARAM w = MAKEWPARAM(static_cast<WORD>(held_), static_cast<WORD>(static_cast<short>(clicks * WHEEL_DELTA)));
  return PostMessageW(window_, WM_MOUSEWHEEL, w, MAKELPARAM(screen.x, screen.y)) != FALSE;
}

}  // namespace kethra::component::win32
