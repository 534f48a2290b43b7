// Windows, headless presentation: the portable tests run the model without a
// real window; posted tasks run in Window::run() and process_pending().
#include "control/ui/headless_front_end.h"
#include "control/ui/window.h"

namespace kethra::control::ui {

std::unique_ptr<FrontEnd> make_headless_front_end(Window&) {
  return std::make_unique<HeadlessFrontEnd>(nullptr);
}

}  // namespace kethra::control::ui
