// The front end that shows nothing: the model is the whole window.
#pragma once

#include <functional>

#include "control/ui/front_end.h"

namespace kethra::control::ui {

class HeadlessFrontEnd : public FrontEnd {
 public:
  // `waker` (may be empty) is called from any thread when tasks are posted.
  explicit HeadlessFrontEnd(std::function<void()> waker) : waker_(std::move(waker)) {}
  bool create() override { return true; }
  void refresh(const Change&) override {}
  void wake() override {
    if (waker_) waker_();
  }
  bool run_loop() override { return false; }
  void destroy() override {}

 private:
  std::function<void()> waker_;
};

}  // namespace kethra::control::ui
