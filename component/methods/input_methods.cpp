// Pointer and keys into the bound window, in client coordinates.
#include <stop_token>

#include "component/key_names.h"
#include "component/methods/arguments.h"
#include "component/methods/handlers.h"
#include "platform/clock.h"

namespace kethra::component::handlers {
namespace {

// A default stop_token can never request a stop, so the wait runs its full length. It also runs
// under the object's call lock, so other calls on the same object wait with it.
void pause(int ms) {
  if (ms > 0) platform::current_clock().wait_ms(ms, std::stop_token{});
}

// Passes ok through unchanged, so a caller can test a step and record InputFailed in one
// expression.
bool checked(Component& self, bool ok) {
  if (!ok) self.fail(Error::InputFailed);
  return ok;
}

Value move_pointer(Component& self, int x, int y) {
  Input* input = self.input();
  if (input == nullptr) return ok_result(false);
  if (!checked(self, input->move_to(x, y))) return ok_result(false);
  // The point is stored only after the move succeeded, so move_r and get_cursor_pos work from the
  // last point the input accepted.
  self.pointer_x = x;
  self.pointer_y = y;
  return ok_result(true);
}

// One routine for clicks and for half clicks: down and up choose the steps, times repeats them. A
// double click is down, pause, up, down, pause, up, with no pause between the two clicks. The
// first failing step ends the sequence.
Value press(Component& self, MouseButton button, bool down, bool up, int times = 1) {
  Input* input = self.input();
  if (input == nullptr) return ok_result(false);
  for (int k = 0; k < times; ++k) {
    if (down && !checked(self, input->button_down(button))) return ok_result(false);
    // Only a full click waits; a lone press or release returns at once and leaves the timing to
    // the caller.
    if (down && up) pause(self.mouse_delay_ms);
    if (up && !checked(self, input->button_up(button))) return ok_result(false);
  }
  return ok_result(true);
}

Value key(Component& self, int virtual_key, bool down, bool up) {
  Input* input = self.input();
  if (input == nullptr) return ok_result(false);
  // Checked before either step, so a code outside 1 to 0xFE never reaches the input.
  if (virtual_key <= 0 || virtual_key > 0xFE) return ok_result(self.fail(Error::BadArgument));
  if (down && !checked(self, input->key_down(virtual_key))) return ok_result(false);
  if (down && up) pause(self.keypad_delay_ms);
  if (up && !checked(self, input->key_up(virtual_key))) return ok_result(false);
  return ok_result(true);
}

Value wheel(Component& self, int clicks) {
  Input* input = self.input();
  if (input == nullptr) return ok_result(false);
  return ok_result(checked(self, input->wheel(clicks)));
}

// SetMouseDelay / SetKeypadDelay: the same pause for every input mode.
Value set_delay(Component& self, int& slot, int ms) {
  // 0 is allowed and turns the wait off, since pause skips it. A refused value leaves the old
  // delay in place.
  if (ms < 0) return ok_result(self.fail(Error::BadArgument));
  slot = ms;
  return ok_result(true);
}

}  // namespace

Value move_to(Component& self, std::span<Value> args) { return move_pointer(self, args[0].i, args[1].i); }
Value move_r(Component& self, std::span<Value> args) {
  // With the stored point at (100, 40), arguments 5 and -10 move to (105, 30).
  return move_pointer(self, self.pointer_x + args[0].i, self.pointer_y + args[1].i);
}

Value left_click(Component& self, std::span<Value>) { return press(self, MouseButton::Left, true, true); }
Value right_click(Component& self, std::span<Value>) { return press(self, MouseButton::Right, true, true); }
Value middle_click(Component& self, std::span<Value>) { return press(self, MouseButton::Middle, true, true); }
Value left_double_click(Component& self, std::span<Value>) { return press(self, MouseButton::Left, true, true, 2); }
Value left_down(Component& self, std::span<Value>) { return press(self, MouseButton::Left, true, false); }
Value left_up(Component& self, std::span<Value>) { return press(self, MouseButton::Left, false, true); }
Value right_down(Component& self, std::span<Value>) { return press(self, MouseButton::Right, true, false); }
Value right_up(Component& self, std::span<Value>) { return press(self, MouseButton::Right, false, true); }
Value wheel_up(Component& self, std::span<Value>) { return wheel(self, 1); }
// Negative clicks turn the wheel towards the user.
Value wheel_down(Component& self, std::span<Value>) { return wheel(self, -1); }

// The point the component last moved the pointer to: with posted mouse
// messages the system pointer stays where the user left it.
Value get_cursor_pos(Component& self, std::span<Value> args) {
  // Without an input the stored point is not reported, even if an earlier move left one.
  if (self.input() == nullptr) return ok_result(false);
  args[0].i = self.pointer_x;
  args[1].i = self.pointer_y;
  return ok_result(true);
}

Value key_press(Component& self, std::span<Value> args) { return key(self, args[0].i, true, true); }
Value key_down(Component& self, std::span<Value> args) { return key(self, args[0].i, true, false); }
Value key_up(Component& self, std::span<Value> args) { return key(self, args[0].i, false, true); }

// The name is resolved before the input is asked for, so an unknown name gives BadArgument even
// with no window bound. The codes virtual_key_of returns lie between 0x08 and 0x7B, inside the
// range key accepts.
Value key_by_name(Component& self, const std::string& name, bool down, bool up) {
  auto virtual_key = virtual_key_of(name);
  if (!virtual_key) return ok_result(self.fail(Error::BadArgument));
  return key(self, *virtual_key, down, up);
}

Value key_press_char(Component& self, std::span<Value> args) { return key_by_name(self, args[0].text, true, true); }
Value key_down_char(Component& self, std::span<Value> args) { return key_by_name(self, args[0].text, true, false); }
Value key_up_char(Component& self, std::span<Value> args) { return key_by_name(self, args[0].text, false, true); }

// The delay is args[1]; args[0] is not read. The slot is passed by reference, so set_delay writes
// straight into the component, and the next click uses the new value.
Value set_mouse_delay(Component& self, std::span<Value> args) { return set_delay(self, self.mouse_delay_ms, args[1].i); }
Value set_keypad_delay(Component& self, std::span<Value> args) {
  return set_delay(self, self.keypad_delay_ms, args[1].i);
}

}  // namespace kethra::component::handlers
