/*
 * Checks reading, comparing, finding and counting colours on a board small enough to work out by
 * hand. The fixture paints its dots afresh for each test, so a test may add pixels of its own.
 * Regions leave out their right and bottom edges.
 */
#include "component/imaging/color_search.h"

#include <gtest/gtest.h>

namespace kethra::imaging {
namespace {

// A dark 8x6 board with three red dots and one nearly red one.
struct Board : ::testing::Test {
  Bitmap board{8, 6, rgb(0x101010)};
  ColorSpec red = *parse_color_spec("ff0000");
  void SetUp() override {
    board.at(1, 1) = board.at(6, 1) = board.at(1, 4) = rgb(0xff0000);
    // Off pure red by 15 in red and 10 in green, so it counts as red only when the slack allows
    // it.
    board.at(6, 4) = rgb(0xf00a00);
  }
  Rect all() const { return {0, 0, 8, 6}; }
};

TEST_F(Board, GetColorAndCmpColor) {
  EXPECT_EQ(get_color(board, 1, 1), "ff0000");
  EXPECT_EQ(get_color(board, 0, 0), "101010");
  EXPECT_EQ(get_color(board, 8, 0), "") << "outside";
  EXPECT_EQ(get_color(board, -1, 2), "");
  EXPECT_EQ(compare_color(board, 1, 1, red, 1.0), 0);
  EXPECT_EQ(compare_color(board, 6, 4, red, 1.0), 1);
  EXPECT_EQ(compare_color(board, 6, 4, *parse_color_spec("00ff00|ff0000-0f0a00"), 1.0), 0);
  EXPECT_EQ(compare_color(board, 6, 4, red, 0.94), 0) << "0.94 widens by 15";
  EXPECT_EQ(compare_color(board, 6, 4, red, 0.95), 1) << "0.95 widens by 12 only";
  EXPECT_EQ(compare_color(board, 9, 9, red, 0.0), 1) << "outside never matches";
}

TEST_F(Board, FindColorFollowsTheDirection) {
  // Directions 0 and 2 start at the top, 1 and 3 at the bottom; 2 and 3 go from the right.
  // Widening by 0x10 lets in the dot at (6, 4).
  const Point expected[] = {{1, 1}, {1, 4}, {6, 1}, {6, 4}};
  for (int direction = 0; direction < 4; ++direction) {
    EXPECT_EQ(find_color(board, all(), red.widened(0x10), 1.0, direction), expected[direction]) << direction;
  }
  EXPECT_EQ(find_color(board, {2, 0, 8, 6}, red, 1.0, 1), (Point{6, 1}));
  EXPECT_EQ(find_color(board, {2, 2, 6, 4}, red, 1.0, 0), std::nullopt);
  EXPECT_EQ(find_color(board, {5, 5, 2, 2}, red, 1.0, 0), std::nullopt) << "inverted region";
}

TEST_F(Board, FindColorsAndCount) {
  EXPECT_EQ(format_points(find_colors(board, all(), red, 1.0, 0)), "1,1|6,1|1,4");
  EXPECT_EQ(format_points(find_colors(board, {-5, -5, 50, 50}, red, 1.0, 3)), "1,4|6,1|1,1");
  EXPECT_EQ(format_points(find_colors(board, all(), *parse_color_spec("00ff00"), 1.0, 0)), "");
  EXPECT_EQ(count_color(board, all(), red, 1.0), 3);
  // 8 * 6 = 48 pixels, less the four dots.
  EXPECT_EQ(count_color(board, all(), *parse_color_spec("101010"), 1.0), 44);
  EXPECT_EQ(count_color(board, {0, 0, 2, 2}, red, 1.0), 1);
}

TEST_F(Board, MultiColor) {
  board.at(2, 1) = rgb(0x00ff00);  // a green right of the first red
  board.at(7, 4) = rgb(0x00ff00);
  // Only the first two bars split off the offset; the rest is a colour spec with bars of its own,
  // so this makes two entries.
  const auto offsets = parse_color_offsets("1|0|00ff00,0|1|101010-000000|123456");
  ASSERT_TRUE(offsets);
  ASSERT_EQ(offsets->size(), 2u);
  EXPECT_EQ(find_multi_color(board, all(), red, *offsets, 1.0, 0), (Point{1, 1}));
  EXPECT_EQ(find_multi_color(board, all(), red.widened(0x10), *offsets, 1.0, 3), (Point{6, 4}));
  EXPECT_EQ(find_multi_color(board, {2, 0, 8, 6}, red, *offsets, 1.0, 0), std::nullopt);
  // An offset off the board never matches.
  const auto off_board = parse_color_offsets("-2|0|101010");
  EXPECT_EQ(find_multi_color(board, all(), red, *off_board, 1.0, 0), (Point{6, 1}));
  // From column 1 this lands at -2147483646, which must count as off the board.
  EXPECT_EQ(find_multi_color(board, all(), red, *parse_color_offsets("-2147483647|0|101010"), 1.0, 0), std::nullopt);
  EXPECT_TRUE(parse_color_offsets("")->empty());
  for (const char* bad : {"1|0", "1|x|ff0000", "1|0|ff00", ",", "1|0|ff0000,", "1 |0|ff0000"})
    EXPECT_FALSE(parse_color_offsets(bad)) << bad;
}

}  // namespace
}  // namespace kethra::imaging
