#include "component/imaging/ocr.h"

#include <gtest/gtest.h>

#include "tests/imaging/fixtures.h"

namespace kethra::imaging {
namespace {

// A glyph drawn with '#' for ink, rows top to bottom.
Glyph drawn(std::string character, std::initializer_list<const char*> rows) {
  Glyph g{std::move(character), static_cast<int>(std::string_view(*rows.begin()).size()),
          static_cast<int>(rows.size()), {}};
  for (const char* r : rows)
    for (const char* c = r; *c; ++c) g.bits.push_back(*c == '#' ? 1 : 0);
  return g;
}

// Four distinct 5x7 glyphs (two of them GBK characters) and a one-row stroke.
Dictionary small_dictionary() {
  Dictionary d;
  d.glyphs = {
      drawn("杀", {"#...#", ".#.#.", "..#..", "#####", "..#..", ".#.#.", "#.#.#"}),
      drawn("请", {"#.###", "...#.", "#.###", "#..#.", "#.###", "#.#.#", "#.###"}),
      drawn("1", {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}),
      drawn("2", {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}),
      drawn("一", {"#####"}),
  };
  return d;
}

const Pixel kInk = rgb(0xffd75c);
const Pixel kPaper = rgb(0x202020);
const ColorSpec kPrompt = *parse_color_spec("ffd75c-101010|ff3030-000000");

TEST(Dictionary, LineFormatRoundTrip) {
  const Glyph g = drawn("杀", {"#...#", ".#.#."});
  EXPECT_EQ(format_glyph_line(g), "杀\t5x2\t8850");
  EXPECT_EQ(parse_glyph_line("杀\t5x2\t8850"), g);
  EXPECT_EQ(parse_glyph_line("杀\t5x2\t8850").value().character, "\xC9\xB1") << "GBK bytes";
  const Dictionary round = parse_dictionary(format_dictionary(small_dictionary().glyphs));
  EXPECT_EQ(round.glyphs, small_dictionary().glyphs);
  EXPECT_EQ(round.skipped_lines, 0);
  // Widths that fill whole hex digits and the largest side.
  Glyph wide{"w", 64, 1, std::vector<std::uint8_t>(64, 1)};
  EXPECT_EQ(parse_glyph_line(format_glyph_line(wide)), wide);
}

TEST(Dictionary, MalformedLinesAreSkippedAndCounted) {
  const std::string text =
      "1\t3x1\te\r\n"          // good
      "\r\n"                    // blank: ignored, not counted
      "2\t3x1\tf\r\n"          // padding bit set
      "3\t3x2\te\r\n"          // too few digits
      "4\t3x1\tee\r\n"         // too many
      "5\t3x1\tg\r\n"          // not hex
      "6\t0x1\t\r\n"           // zero width
      "7\t65x1\t" + std::string(17, '0') + "\r\n"  // too wide
      "8\t3*1\te\r\n"          // no 'x'
      "\t3x1\te\r\n"           // no character
      "9 3x1 e\r\n"            // no tabs
      "请\t4x2\tA5\n"          // good, bare LF and upper case
      "last\t1x1\t8";           // good, no line ending at the end
  const Dictionary d = parse_dictionary(text);
  ASSERT_EQ(d.glyphs.size(), 3u);
  EXPECT_EQ(d.skipped_lines, 9);
  EXPECT_EQ(d.glyphs[1].character, "请");
  EXPECT_EQ(d.glyphs[1].bits, (std::vector<std::uint8_t>{1, 0, 1, 0, 0, 1, 0, 1}));
  EXPECT_EQ(parse_dictionary("").glyphs.size(), 0u);
  EXPECT_EQ(format_glyph_line(Glyph{"x", 2, 2, {1, 0}}), "") << "bit count does not fit the size";
}

TEST(Dictionary, GlyphFromPictureIsCroppedToItsInk) {
  Bitmap pic(9, 9, kPaper);
  draw_glyph(pic, small_dictionary().glyphs[2], 3, 1, kInk);
  const auto g = glyph_from_bitmap(pic, kPrompt, "1");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 3);  // the "1" has a blank column either side
  EXPECT_EQ(g->height, 7);
  EXPECT_FALSE(glyph_from_bitmap(Bitmap(4, 4, kPaper), kPrompt, "x"));
}

TEST(DictionarySet, IndicesAndCurrent) {
  DictionarySet set;
  EXPECT_EQ(set.current(), nullptr);
  EXPECT_TRUE(set.set(2, small_dictionary()));
  EXPECT_FALSE(set.set(kMaxDictionaries, small_dictionary()));
  EXPECT_FALSE(set.use(-1));
  EXPECT_EQ(set.current_index(), 0);
  EXPECT_TRUE(set.use(2));
  ASSERT_NE(set.current(), nullptr);
  EXPECT_EQ(set.current()->glyphs.size(), 5u);
  ASSERT_NE(set.current_glyphs(), nullptr);
  Bitmap b(20, 10, rgb(0));
  draw_text(b, *set.current(), "12", 1, 1, rgb(0xffffff));
  EXPECT_EQ(ocr(b, {0, 0, 20, 10}, *parse_color_spec("ffffff"), 1.0, *set.current_glyphs()), "12");
  EXPECT_TRUE(set.clear(2));
  EXPECT_EQ(set.current(), nullptr);
  EXPECT_EQ(set.current_glyphs(), nullptr);
}

// A prompt strip: noise-free paper, two lines of text in ink, some stray pixels
// of a colour outside the colour spec.
struct Strip : ::testing::Test {
  Dictionary dict = small_dictionary();
  Bitmap strip{60, 24, kPaper};
  void SetUp() override {
    draw_text(strip, dict, "请杀12", 3, 2, kInk);
    draw_text(strip, dict, "21", 10, 14, rgb(0xff3030));
    strip.at(40, 5) = rgb(0x00ff00);
  }
};

TEST_F(Strip, ReadsLinesTopToBottomLeftToRight) {
  EXPECT_EQ(ocr(strip, {0, 0, 60, 24}, kPrompt, 0.9, dict), "请杀1221");
  EXPECT_EQ(ocr(strip, {0, 0, 60, 12}, kPrompt, 0.9, dict), "请杀12");
  EXPECT_EQ(ocr(strip, {-10, 12, 600, 600}, kPrompt, 0.9, dict), "21") << "clamped region";
  EXPECT_EQ(ocr(strip, {0, 0, 60, 24}, *parse_color_spec("ff3030"), 0.9, dict), "21") << "only that ink";
  EXPECT_EQ(ocr(strip, {0, 0, 60, 24}, *parse_color_spec("00ff00"), 0.9, dict), "");
  EXPECT_EQ(ocr(strip, {30, 20, 10, 10}, kPrompt, 0.9, dict), "") << "inverted";
  EXPECT_EQ(ocr(strip, {0, 0, 60, 24}, kPrompt, 0.9, Dictionary{}), "");
  const auto glyphs = read_glyphs(strip, {0, 0, 60, 24}, kPrompt, 0.9, dict);
  ASSERT_EQ(glyphs.size(), 6u);
  EXPECT_EQ(glyphs[0].box, (Rect{3, 2, 8, 9}));
  EXPECT_EQ(glyphs[4].line, 1);
  EXPECT_EQ(glyphs[4].box, (Rect{10, 14, 15, 21}));
}

TEST_F(Strip, SimilarityDecidesDamagedGlyphs) {
  // Two of the 35 bits of "杀" flipped: 33/35 = 0.943.
  strip.at(10, 2) = kPaper;
  strip.at(11, 4) = kInk;
  EXPECT_EQ(ocr(strip, {0, 0, 60, 12}, kPrompt, 0.9, dict), "请杀12");
  // At 0.95 the damaged glyph no longer qualifies; only its full middle stroke
  // still reads, as the one-row glyph.
  EXPECT_EQ(ocr(strip, {0, 0, 60, 12}, kPrompt, 0.95, dict), "请一12");
}

TEST_F(Strip, BiggerGlyphWinsOverItsStroke) {
  // "一" alone matches the bottom row of "2"; the whole "2" covers more ink.
  Bitmap b(20, 10, kPaper);
  draw_text(b, dict, "2一", 1, 1, kInk);
  EXPECT_EQ(ocr(b, {0, 0, 20, 10}, kPrompt, 0.9, dict), "2一");
}

TEST_F(Strip, FindTextGivesTheFirstListedStringFound) {
  const Rect all{0, 0, 60, 24};
  EXPECT_EQ(find_text(strip, all, "杀1", kPrompt, 0.9, dict), (TextHit{0, 10, 2}));
  EXPECT_EQ(find_text(strip, all, "一|21|请", kPrompt, 0.9, dict), (TextHit{1, 10, 14}));
  EXPECT_EQ(find_text(strip, all, "1221", kPrompt, 0.9, dict), std::nullopt) << "not across lines";
  EXPECT_EQ(find_text(strip, all, "杀2", kPrompt, 0.9, dict), std::nullopt);
  EXPECT_EQ(find_text(strip, all, "", kPrompt, 0.9, dict), std::nullopt);
}

// A dictionary glyph with blank margins (one not cropped to its ink) read
// where its ink meets the region's edge: its margin lies off the region, and
// the reading still reports only points on the region.
TEST(GlyphBox, AGlyphWithBlankMarginsAtTheRegionsEdgeIsBoxedOnTheRegion) {
  Dictionary dict;
  dict.glyphs = {drawn("口", {"......", "..###.", "..#.#.", "..###.", "......"})};
  Bitmap b(12, 8, kPaper);
  draw_glyph(b, dict.glyphs[0], -2, -1, kInk);  // the ink at columns 0..2, rows 0..2
  draw_glyph(b, dict.glyphs[0], 6, 3, kInk);    // the ink at columns 8..10, rows 4..6
  const struct {
    Rect region;
    std::vector<Rect> boxes;
    TextHit hit;
  } cases[] = {
      {{0, 0, 12, 8}, {{0, 0, 4, 4}, {6, 3, 12, 8}}, {0, 0, 0}},  // the picture's own edges
      {{8, 4, 11, 7}, {{8, 4, 11, 7}}, {0, 8, 4}},        // a region's edges, all four
      {{-5, -5, 100, 100}, {{0, 0, 4, 4}}, {0, 0, 0}},    // clamped to the picture first
  };
  for (const auto& c : cases) {
    const auto glyphs = read_glyphs(b, c.region, kPrompt, 1.0, dict);
    ASSERT_GE(glyphs.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) EXPECT_EQ(glyphs[i].box, c.boxes[i]);
    EXPECT_EQ(find_text(b, c.region, "口", kPrompt, 1.0, dict), c.hit);
  }
}

TEST(DrawText, SkipsUnknownCharactersAndReturnsTheEnd) {
  const Dictionary dict = small_dictionary();
  Bitmap b(40, 10, kPaper);
  EXPECT_EQ(draw_text(b, dict, "1?杀", 0, 0, kInk, 2), 5 + 2 + 5);
  EXPECT_EQ(draw_text(b, dict, "", 7, 0, kInk), 7);
  EXPECT_EQ(draw_text(b, dict, "1", 38, 8, kInk), 43) << "clipped, not a crash";
}

}  // namespace
}  // namespace kethra::imaging
