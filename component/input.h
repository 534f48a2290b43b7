#pragma once
// What the component does to a bound window: pointer and keys, in client coordinates.
// Win32: posted mouse messages and key input. Host: events into the practice game.
namespace kethra::component {

enum class MouseButton { Left, Right, Middle };

class Input {
 public:
  virtual ~Input() = default;
  virtual bool alive() const = 0;
  virtual bool move_to(int x, int y) = 0;               // pointer at a client point
  virtual bool button_down(MouseButton button) = 0;    // at the current pointer
  virtual bool button_up(MouseButton button) = 0;
  virtual bool wheel(int clicks) = 0;                  // positive: away from the user
  virtual bool key_down(int virtual_key) = 0;
  virtual bool key_up(int virtual_key) = 0;
};

}  // namespace kethra::component
