// A mode radio button only switches the order buttons on or off: usable for
// a mode they apply to, greyed for the others. Their checked states stay, so
// a greyed order choice is still saved and read.
#include "control/ui/window.h"

namespace kethra::control::ui {

void register_mode_handler(Window& window, const char* radio_button, bool order_buttons) {
  const char* name = handler_for(radio_button, EventKind::Clicked);
  if (name == nullptr) return;
  window.on(name, [&window, greyed = !order_buttons](const EventArgs&) {
    window.set_disabled(kOrderForward, greyed);
    window.set_disabled(kOrderReverse, greyed);
  });
}

}  // namespace kethra::control::ui
