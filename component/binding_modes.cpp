#include "component/binding.h"
#include "platform/text.h"

namespace kethra::component {

bool supported_modes(std::string_view display, std::string_view mouse, std::string_view keypad, int mode) {
  const std::string d = platform::to_lower(display), m = platform::to_lower(mouse), k = platform::to_lower(keypad);
  return d == "normal" && m == "windows3" && (k == "normal" || k == "windows") && mode == 0;
}

}  // namespace kethra::component
