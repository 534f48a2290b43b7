#pragma once
// One Input made of two techniques: the pointer from one, the keys from the
// other (posted mouse messages with real key input, for example).
#include <memory>

#include "component/input.h"

namespace kethra::component {

class SplitInput final : public Input {
 public:
  SplitInput(std::shared_ptr<Input> mouse, std::shared_ptr<Input> keys)
      : mouse_(std::move(mouse)), keys_(std::move(keys)) {}
  bool alive() const override { return mouse_->alive() && keys_->alive(); }
  bool move_to(int x, int y) override { return mouse_->move_to(x, y); }
  bool button_down(MouseButton button) override { return mouse_->button_down(button); }
  bool button_up(MouseButton button) override { return mouse_->button_up(button); }
  bool wheel(int clicks) override { return mouse_->wheel(clicks); }
  bool key_down(int virtual_key) override { return keys_->key_down(virtual_key); }
  bool key_up(int virtual_key) override { return keys_->key_up(virtual_key); }

 private:
  std::shared_ptr<Input> mouse_, keys_;
};

}  // namespace kethra::component
