// Each rule of the resource checks catches the fault it is for, on small
// pictures made here.
#include "resources/resource_checks.h"

#include <gtest/gtest.h>

#include "component/imaging/dictionary.h"

namespace kethra::resources {
namespace {

using imaging::Bitmap;
using imaging::rgb;

// A framed tile: light top-left edge, dark bottom-right edge, a mark inside.
Bitmap tile(int w, int h, std::uint32_t fill, int mark_x = 2) {
  Bitmap b(w, h, rgb(fill));
  for (int x = 0; x < w; ++x) b.at(x, 0) = rgb(0xe0e0e0), b.at(x, h - 1) = rgb(0x202020);
  // This loop runs second and so decides the shared corners: top right ends dark and bottom left
  // ends light.
  for (int y = 0; y < h; ++y) b.at(0, y) = rgb(0xe0e0e0), b.at(w - 1, y) = rgb(0x202020);
  // mark_x has to lie between the side edges, or the mark would overwrite the frame.
  b.at(mark_x, h / 2) = rgb(0x0000ff);
  return b;
}

// Fills just the fields these tests set; the rest keep their defaults. TemplateImage stores a
// pointer to the row, so the row must outlive the image list.
TemplateRow row(std::string name, int w, int h, std::vector<Region> regions = {}) {
  TemplateRow r;
  r.folder = "图片";
  r.name = std::move(name);
  r.width = w;
  r.height = h;
  r.regions = std::move(regions);
  return r;
}

TEST(ResourceChecksTest, SizeAndFitFaultsNameTheTemplate) {
  // "Exact" is as large as the 10x8 template and still fits, which pins the limit as inclusive.
  // "Narrow" is tall enough but 9 wide, so it alone is reported.
  TemplateRow a = row("a", 10, 8, {{0, 0, 10, 8, "Exact", Search::find_pic_ex}, {5, 5, 9, 40, "Narrow", Search::find_pic}});
  // The picture is 10x9 while its row says 10x8; the message must give the picture's real size.
  std::vector<TemplateImage> images = {{&a, Bitmap(10, 9)}};
  auto sizes = check_sizes(images);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NE(sizes[0].find("10x9"), std::string::npos);
  Catalogue c;
  c.templates = {a};
  auto fit = check_fit(c);
  ASSERT_EQ(fit.size(), 1u);
  EXPECT_NE(fit[0].find("Narrow"), std::string::npos);
}

TEST(ResourceChecksTest, CrossMatchFindsATemplateInsideAnother) {
  TemplateRow small = row("small", 6, 5), big = row("big", 20, 12), other = row("other", 6, 5);
  Bitmap big_image(20, 12, rgb(0x335577));
  Bitmap small_image = tile(6, 5, 0x335577);
  // Copies the small tile into the big picture at 7,3, the position the fault must name. "other"
  // has the same shape but another fill, so it adds no fault.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) big_image.at(7 + x, 3 + y) = small_image.at(x, y);
  std::vector<TemplateImage> images = {{&small, small_image}, {&big, big_image}, {&other, tile(6, 5, 0x775533)}};
  auto faults = check_no_cross_match(images);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("small.bmp matches inside 图片\\big.bmp at 7,3"), std::string::npos) << faults[0];

  // Within the loose floor-box settings a nearly equal template matches too.
  TemplateRow loose = row("loose", 6, 5, {{0, 0, 90, 90, "Floor", Search::find_pic}});
  Bitmap near = tile(6, 5, 0x775533);
  near.at(3, 1) = rgb(0x00ff00);  // one pixel in thirty differs
  // One fault and not two: the row "loose" has a find_pic region and tolerates the differing
  // pixel, while "other" has no region and is held to the stricter match.
  std::vector<TemplateImage> pair = {{&loose, near}, {&other, tile(6, 5, 0x775533)}};
  EXPECT_EQ(check_no_cross_match(pair).size(), 1u);
}

TEST(ResourceChecksTest, PlainMatchCatchesUniformTemplates) {
  TemplateRow flat = row("flat", 8, 8), framed = row("framed", 8, 8);
  // A single-colour template would be found on any area of that colour. The frame and the mark
  // keep the second one from matching, although its fill is the same.
  std::vector<TemplateImage> images = {{&flat, Bitmap(8, 8, rgb(0x123456))}, {&framed, tile(8, 8, 0x123456)}};
  auto faults = check_no_plain_match(images);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("flat.bmp matches a plain area of 123456"), std::string::npos) << faults[0];
}

TEST(ResourceChecksTest, InkCheckAllowsForTheReadersSimilaritySlack) {
  Catalogue c;
  OcrText prompt;
  prompt.text = "x";
  prompt.colours = "ffd75c-101010";
  // A tenth of 255 is 25.5, cut to 25. With the tolerance 0x10, which is 16, a channel may be off
  // by 41, or 0x29.
  prompt.similarity = 0.9;  // 25 more per channel
  c.texts = {prompt};
  TemplateRow a = row("a", 8, 8), b = row("b", 8, 8);
  // Fill, frame and mark each miss the ink by more than that on some channel, so the one pixel set
  // below decides the result.
  Bitmap close = tile(8, 8, 0x102030), far = tile(8, 8, 0x102030);
  close.at(4, 4) = rgb(0xffd75c + 0x000029);  // blue 0x85: within 0x10 + 25
  far.at(4, 4) = rgb(0xffd75c + 0x00002a);    // blue 0x86: one past
  auto faults = check_text_ink({{&a, close}, {&b, far}}, c);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("a.bmp"), std::string::npos);
}

TEST(ResourceChecksTest, ReadBackReportsTextsTheDictionaryCannotRead) {
  // A glyph is its character, width, height and pixels row by row: a solid bar 1 wide and 5 high,
  // and a 3x3 ring with an empty centre.
  imaging::Glyph bar{"1", 1, 5, {1, 1, 1, 1, 1}};
  imaging::Glyph box{"2", 3, 3, {1, 1, 1, 1, 0, 1, 1, 1, 1}};
  imaging::Dictionary d;
  d.glyphs = {bar, box};
  Catalogue c;
  auto text = [](std::string t, Region r) {
    OcrText o;
    o.text = std::move(t);
    o.colours = "ffffff";
    o.regions = {r};
    return o;
  };
  // "1221" has all its glyphs and room to spare. "13" loses the 3, which has no glyph, and reads
  // back as "1". "2222" needs at least four times 3 pixels, 12, in a region 8 wide.
  c.texts = {text("1221", {10, 10, 60, 20, "Fine", Search::find_pic_ex}),
             text("13", {10, 10, 60, 20, "NoGlyph", Search::find_pic_ex}),
             text("2222", {10, 10, 8, 8, "TooSmall", Search::find_pic_ex})};
  auto faults = check_read_back(c, {d});
  // Faults come in the order of the texts, which the two indexes below rely on.
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("reads back as '1'"), std::string::npos) << faults[0];
  EXPECT_NE(faults[1].find("does not fit"), std::string::npos) << faults[1];
}

}  // namespace
}  // namespace kethra::resources
