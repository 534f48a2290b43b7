/*
 * Checks how colour text is parsed and printed, how a tolerance applies to each channel, and how a
 * similarity turns into a whole-number slack. The parsers return an optional, so bad text shows up
 * as an empty result and not as some default colour.
 */
#include "component/imaging/color.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kethra::imaging {
namespace {

TEST(ColorSpec, ParsesTheWrittenForms) {
  const auto one = parse_color_spec("b3ad74");
  ASSERT_TRUE(one);
  ASSERT_EQ(one->ranges.size(), 1u);
  EXPECT_EQ(one->ranges[0], (ColorRange{rgb(0xb3ad74), {0, 0, 0}}));

  // The third part mixes upper and lower case, and both must read as the same hex digits.
  const auto prompt = parse_color_spec("ffd75c-101010|ff3030-000000|7EDF1F-0a0B0c");
  ASSERT_TRUE(prompt);
  ASSERT_EQ(prompt->ranges.size(), 3u);
  EXPECT_EQ(prompt->ranges[0], (ColorRange{rgb(0xffd75c), {0x10, 0x10, 0x10}}));
  EXPECT_EQ(prompt->ranges[2], (ColorRange{rgb(0x7edf1f), {0x0a, 0x0b, 0x0c}}));
}

TEST(ColorSpec, BadTextFails) {
  for (const char* bad : {"", "|", "ffd75c|", "|ffd75c", "ffd75", "ffd75cc", "gfd75c", "ffd75c-", "ffd75c-10101",
                          "ffd75c-1010101", "ffd75c-101010-101010", " ffd75c", "ffd75c ", "ffd75c--10101",
                          "0xffd7"}) {
    EXPECT_FALSE(parse_color_spec(bad)) << '"' << bad << '"';
  }
  EXPECT_FALSE(parse_color("12345"));
  EXPECT_FALSE(parse_tolerance("12345g"));
}

TEST(ColorSpec, ToleranceIsInclusivePerChannel) {
  // Red may run from 0x70 to 0x90, green from 0x48 to 0x58 and blue from 0x2c to 0x34.
  const ColorRange range = *parse_color_range("805030-100804");
  struct Case {
    std::uint32_t color;
    bool match;
  } cases[] = {
      {0x805030, true},  {0x905834, true},  {0x70482c, true},   // the edges themselves
      {0x915030, false}, {0x6f5030, false},                      // red one past
      {0x805930, false}, {0x805035, false}, {0x80502b, false},   // green, blue one past
  };
  for (const auto& c : cases) EXPECT_EQ(range.matches(rgb(c.color)), c.match) << std::hex << c.color;
  // Tolerances saturate at the ends of the channel range.
  EXPECT_TRUE(parse_color_range("fefe01-101010")->matches(rgb(0xffff00)));
}

TEST(Color, FormatsLowercase) {
  EXPECT_EQ(format_color(rgb(0xABCDEF)), "abcdef");
  EXPECT_EQ(format_color(rgb(0x00000a)), "00000a");
  EXPECT_EQ(format_color_bgr(rgb(0x123456)), "563412");
}

TEST(Color, SimilaritySlack) {
  EXPECT_EQ(similarity_slack(1.0), 0);
  EXPECT_EQ(similarity_slack(1.5), 0);
  // 0.1 * 255 = 25.5, cut down to 25. Similarities outside 0 to 1 act like the nearer end, and NaN
  // gives the strictest slack, 0.
  EXPECT_EQ(similarity_slack(0.9), 25);
  EXPECT_EQ(similarity_slack(0.0), 255);
  EXPECT_EQ(similarity_slack(-2), 255);
  EXPECT_EQ(similarity_slack(std::nan("")), 0);
}

}  // namespace
}  // namespace kethra::imaging
