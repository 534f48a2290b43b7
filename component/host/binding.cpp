// Host binding: the Display and Input the practice game registered for the window.
#include "component/binding.h"
#include "component/host/window_backends.h"

namespace kethra::component {

std::optional<Binding> open_binding(std::int64_t window, std::string_view display, std::string_view mouse,
                                    std::string_view keypad, int mode, Error& why) {
  if (!supported_modes(display, mouse, keypad, mode)) {
    why = Error::BadArgument;
    return std::nullopt;
  }
  host::WindowBackend backend = host::find_window_backend(window);
  if (!backend.display || !backend.input || !backend.display->alive()) {
    why = Error::WindowGone;
    return std::nullopt;
  }
  return Binding{window, std::move(backend.display), std::move(backend.input)};
}

}  // namespace kethra::component
