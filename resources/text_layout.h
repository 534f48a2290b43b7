#pragma once
// How the game lays out the texts the assistant reads, so that the practice
// game draws them where and how the reader finds them: dictionary glyphs,
// tops aligned, 2 blank columns between glyphs; a text that is wider than its
// box wraps onto further lines 2 rows apart.
#include <string>
#include <string_view>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/dictionary.h"
#include "resources/catalogue.h"

namespace kethra::resources {

inline constexpr int kGlyphGap = 2;
inline constexpr int kLineGap = 2;

// The three reward slots of the stage exit panel overlap (left edges 285,
// 350, 405, each 66 wide), so each slot's text keeps to the part that no
// other slot reads: lines at most kRewardLineWidth wide (three CJK glyphs),
// starting at reward_text_left. The item name comes first, the count on the
// line below it.
inline constexpr int kRewardLineWidth = 54;
// 285 -> 290, 350 -> 351, 405 -> 416; any other region: its left edge + 2.
int reward_text_left(int slot_left);

// The text cut into lines no wider than max_width (a glyph wider than that
// gets a line of its own). Characters without a glyph are left out.
std::vector<std::string> wrap_text(const imaging::Dictionary& dictionary, std::string_view text, int max_width);

// Draws the lines from (x, y) down; returns the y just below the last line.
int draw_lines(imaging::Bitmap& target, const imaging::Dictionary& dictionary, const std::vector<std::string>& lines,
               int x, int y, imaging::Pixel color);

// The height of one line: the dictionary's tallest glyph.
int line_height(const imaging::Dictionary& dictionary);

}  // namespace kethra::resources
