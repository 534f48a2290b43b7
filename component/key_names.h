#pragma once
// Key names of KeyPressChar and its sisters: a letter or digit, or a name
// such as "enter", "esc", "space", "back", "f1", compared without letter case.
#include <optional>
#include <string_view>

namespace kethra::component {

std::optional<int> virtual_key_of(std::string_view name);

}  // namespace kethra::component
