// Win32 binding: GDI display, posted mouse messages, real or posted keys.
#include "component/binding.h"

#include <memory>

#include "component/split_input.h"
#include "component/win32/gdi_display.h"
#include "component/win32/handles.h"
#include "component/win32/posted_keys.h"
#include "component/win32/posted_mouse.h"
#include "component/win32/real_keys.h"
#include "platform/text.h"

namespace kethra::component {

std::optional<Binding> open_binding(std::int64_t window, std::string_view display, std::string_view mouse,
                                    std::string_view keypad, int mode, Error& why) {
  if (!supported_modes(display, mouse, keypad, mode)) {
    why = Error::BadArgument;
    return std::nullopt;
  }
  HWND hwnd = win32::to_hwnd(window);
  if (window == 0 || !IsWindow(hwnd)) {
    why = Error::WindowGone;
    return std::nullopt;
  }
  std::shared_ptr<Input> keys;
  if (platform::to_lower(keypad) == "normal") keys = std::make_shared<win32::RealKeys>(hwnd);
  else keys = std::make_shared<win32::PostedKeys>(hwnd);
  return Binding{window, std::make_shared<win32::GdiDisplay>(hwnd),
                 std::make_shared<SplitInput>(std::make_shared<win32::PostedMouse>(hwnd), std::move(keys))};
}

}  // namespace kethra::component
