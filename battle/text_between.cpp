/*
 * Finds the left marker, then the first right marker after it, and cuts out the text between,
 * using 1-based byte positions with -1 for not found.
 */
#include "battle/text_between.h"

#include <algorithm>

#include "platform/text.h"

namespace kethra::battle {
namespace {

std::string with_quotes(std::string_view marker) {
  return platform::replace_subtext(marker, "#引号", "\"");
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view left_marker,
                        std::string_view right_marker, int start, bool ignore_case) {
  const std::string left = with_quotes(left_marker);
  const std::string right = with_quotes(right_marker);
  int p = platform::find_text(text, left, std::max(start, 1), ignore_case);
  // Moves p past the marker: a two-byte "【" found at 1 makes the piece start at 3.
  if (p != -1) p += platform::text_length(left);
  // Searched even when the left marker is missing; the result is empty then.
  const int q = platform::find_text(text, right, std::max(p, 1), ignore_case);
  if (p == -1 || q == -1) return {};
  return platform::text_middle(text, p, q - p);
}

}  // namespace kethra::battle
