#pragma once
// A bound window: the Display and Input that BindWindow chose for it.
// win32/ and host/ each implement open_binding for their windows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "component/display.h"
#include "component/errors.h"
#include "component/input.h"

namespace kethra::component {

struct Binding {
  std::int64_t window = 0;
  std::shared_ptr<Display> display;
  std::shared_ptr<Input> input;
};

// The modes BindWindow takes: display "normal", mouse "windows3", keypad
// "normal" or "windows", mode 0. A mode string is compared without ASCII case.
bool supported_modes(std::string_view display, std::string_view mouse, std::string_view keypad, int mode);

// Binds a live window with supported modes; nullopt with the reason otherwise.
std::optional<Binding> open_binding(std::int64_t window, std::string_view display, std::string_view mouse,
                                    std::string_view keypad, int mode, Error& why);

}  // namespace kethra::component
