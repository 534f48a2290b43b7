// Cutting the piece of a text between two markers ("【" and "】" around a hero
// name in a prompt).
#pragma once

#include <string>
#include <string_view>

namespace kethra::battle {

// The bytes after the first left marker found from byte position `start`
// (1-based; 0 or less searches from the beginning) up to the next right
// marker. "#引号" in a marker stands for a double quote. Markers are matched
// on character boundaries, letters without case when `ignore_case`. Empty
// when a marker is missing.
std::string TextBetween(std::string_view text, std::string_view left_marker,
                        std::string_view right_marker, int start = 0, bool ignore_case = false);

}  // namespace kethra::battle
