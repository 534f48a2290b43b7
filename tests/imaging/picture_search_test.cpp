#include "component/imaging/picture_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/imaging/fixtures.h"

namespace kethra::imaging {
namespace {

using testing::crop;
using testing::noise;
using testing::paste;
using testing::shifted;

constexpr ColorTolerance kTol10{0x10, 0x10, 0x10};

std::vector<Hit> search(const Bitmap& screen, Rect region, std::initializer_list<const Template*> list,
                        ColorTolerance tol = {}, double similarity = 1.0, int direction = 0) {
  std::vector<const Template*> v(list);
  return find_pictures(screen, region, v, SearchParams{tol, similarity, direction});
}

Rect whole(const Bitmap& b) { return Rect{0, 0, b.width(), b.height()}; }

// A screen of noise with a template cut from it at (37, 21); noise makes any
// other position a certain miss.
struct Planted : ::testing::Test {
  Bitmap screen = noise(120, 80, 11);
  Template tpl{crop(screen, 37, 21, 12, 9)};
};

TEST_F(Planted, FindsTheOneTrueSpotInEveryDirection) {
  for (int direction : {0, 1, 2, 3, 7, -1}) {
    EXPECT_EQ(search(screen, whole(screen), {&tpl}, {}, 1.0, direction), (std::vector<Hit>{{0, 37, 21}}))
        << "direction " << direction;
  }
}

TEST_F(Planted, ToleranceEdges) {
  Bitmap moved = screen;
  for (int y = 21; y < 30; ++y)
    for (int x = 37; x < 49; ++x) moved.at(x, y) = shifted(moved.at(x, y), 0x10);
  // Every channel at most 0x10 away (some saturate at 255) -> still a hit at "101010".
  EXPECT_EQ(search(moved, whole(moved), {&tpl}, kTol10).size(), 1u);
  EXPECT_TRUE(search(moved, whole(moved), {&tpl}, {0x0f, 0x0f, 0x0f}).empty());
  // One channel of one pixel one step too far is enough to miss at similarity 1.0.
  Bitmap one_off = screen;
  Pixel& p = one_off.at(40, 25);
  p.g = static_cast<std::uint8_t>(p.g >= 0x80 ? p.g - 0x11 : p.g + 0x11);
  EXPECT_TRUE(search(one_off, whole(one_off), {&tpl}, kTol10).empty());
  EXPECT_EQ(search(one_off, whole(one_off), {&tpl}, kTol10, 0.99).size(), 1u) << "1 of 108 pixels may differ";
}

TEST_F(Planted, SimilarityIsTheShareOfMatchingPixels) {
  // Spoil 10 of the 108 pixels: 98/108 = 0.907.
  Bitmap spoiled = screen;
  for (int i = 0; i < 10; ++i) {
    Pixel& p = spoiled.at(37 + i, 21 + (i % 9));
    p.r = static_cast<std::uint8_t>(p.r ^ 0x80);
  }
  EXPECT_EQ(search(spoiled, whole(spoiled), {&tpl}, {}, 0.9), (std::vector<Hit>{{0, 37, 21}}));
  EXPECT_EQ(search(spoiled, whole(spoiled), {&tpl}, {}, 98.0 / 108.0), (std::vector<Hit>{{0, 37, 21}}));
  EXPECT_TRUE(search(spoiled, whole(spoiled), {&tpl}, {}, 0.91).empty());
  EXPECT_TRUE(search(spoiled, whole(spoiled), {&tpl}, {}, std::nan("")).empty());
}

TEST_F(Planted, RegionEdges) {
  struct Case {
    Rect region;
    bool found;
  } cases[] = {
      {{37, 21, 49, 30}, true},     // exactly the template
      {{38, 21, 49, 30}, false},    // cuts its left column
      {{37, 21, 48, 30}, false},    // cuts its right column
      {{37, 22, 49, 30}, false},    // cuts its top row
      {{-500, -500, 5000, 5000}, true},  // clamped to the screen
      {{49, 30, 37, 21}, false},    // inverted
      {{40, 25, 40, 25}, false},    // empty
      {{200, 200, 300, 300}, false},  // off the screen
  };
  for (const auto& c : cases) {
    EXPECT_EQ(search(screen, c.region, {&tpl}).size(), c.found ? 1u : 0u)
        << c.region.left << "," << c.region.top << "," << c.region.right << "," << c.region.bottom;
  }
  // A template at the screen's very corner, found through a region that overhangs it.
  Template corner(crop(screen, 108, 71, 12, 9));
  EXPECT_EQ(search(screen, {100, 60, 900, 900}, {&corner}), (std::vector<Hit>{{0, 108, 71}}));
}

TEST(PictureSearch, DirectionsOrderHitsAndOverlapsAreDropped) {
  // Four copies of a 3x3 mark on a flat screen; the first two overlap.
  Bitmap screen(30, 20, Pixel{10, 20, 30, 255});
  // Its left column repeats its right one, so the overlapping copies agree.
  Bitmap mark(3, 3, rgb(0xff0000));
  mark.at(1, 1) = rgb(0x00ff00);
  mark.at(0, 0) = mark.at(2, 1) = rgb(0x0000ff);
  for (auto [x, y] : {std::pair{2, 2}, {4, 3}, {20, 2}, {2, 15}, {20, 15}}) paste(screen, mark, x, y);
  // (2,2) and (4,3) overlap: the one scanned first is kept.
  const Template tpl(mark);
  struct Case {
    int direction;
    std::vector<Hit> hits;
  } cases[] = {
      {0, {{0, 2, 2}, {0, 20, 2}, {0, 2, 15}, {0, 20, 15}}},
      {1, {{0, 2, 15}, {0, 20, 15}, {0, 4, 3}, {0, 20, 2}}},
      {2, {{0, 20, 2}, {0, 2, 2}, {0, 20, 15}, {0, 2, 15}}},
      {3, {{0, 20, 15}, {0, 2, 15}, {0, 4, 3}, {0, 20, 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(search(screen, whole(screen), {&tpl}, {}, 1.0, c.direction), c.hits) << c.direction;
}

TEST(PictureSearch, FlatRunsGiveNonOverlappingTiles) {
  // A uniform template on a uniform screen matches everywhere; kept hits tile it.
  const Bitmap screen(10, 6, rgb(0x808080));
  const Template tpl(Bitmap(4, 3, rgb(0x808080)));
  EXPECT_FALSE(tpl.has_transparency()) << "a one-colour template compares all its pixels";
  EXPECT_EQ(search(screen, whole(screen), {&tpl}),
            (std::vector<Hit>{{0, 0, 0}, {0, 4, 0}, {0, 0, 3}, {0, 4, 3}}));
}

TEST(PictureSearch, FourEqualCornersAreTransparent) {
  // A ring template: corners and the hole are white, the ring is red.
  Bitmap ring(5, 5, rgb(0xffffff));
  for (int i = 1; i < 4; ++i) ring.at(i, 1) = ring.at(i, 3) = ring.at(1, i) = ring.at(3, i) = rgb(0xff0000);
  const Template tpl(ring);
  ASSERT_TRUE(tpl.has_transparency());
  EXPECT_EQ(tpl.opaque_count(), 8);
  Bitmap screen = noise(40, 30, 3);
  for (int i = 1; i < 4; ++i)
    screen.at(10 + i, 11) = screen.at(10 + i, 13) = screen.at(11, 10 + i) = screen.at(13, 10 + i) = rgb(0xff0000);
  EXPECT_EQ(search(screen, whole(screen), {&tpl}), (std::vector<Hit>{{0, 10, 10}}));

  // Corners that differ: every pixel counts, so the noise under the white spoils it.
  ring.at(4, 4) = rgb(0xfffffe);
  const Template solid(ring);
  EXPECT_FALSE(solid.has_transparency());
  EXPECT_TRUE(search(screen, whole(screen), {&solid}).empty());
}

TEST(PictureSearch, ListOrderAndFirstHit) {
  Bitmap screen = noise(100, 60, 21);
  const Template a(crop(screen, 70, 40, 8, 8)), b(crop(screen, 5, 5, 8, 8));
  const Template absent(noise(8, 8, 999));
  const std::vector<const Template*> list{&absent, nullptr, &a, &b};
  const SearchParams params{{}, 1.0, 0};
  const auto hits = find_pictures(screen, whole(screen), list, params);
  EXPECT_EQ(hits, (std::vector<Hit>{{2, 70, 40}, {3, 5, 5}})) << "list order, not position order";
  EXPECT_EQ(format_hits(hits), "2,70,40|3,5,5");
  EXPECT_EQ(format_hits({}), "");
  EXPECT_EQ(find_first_picture(screen, whole(screen), list, params), (Hit{2, 70, 40}));
  const std::vector<const Template*> none{&absent};
  EXPECT_EQ(find_first_picture(screen, whole(screen), none, params), std::nullopt);
}

TEST(PictureSearch, TemplateLargerThanTheScreenOrEmpty) {
  const Bitmap screen = noise(10, 10, 1);
  const Template big(noise(11, 4, 2)), empty{Bitmap{}};
  EXPECT_TRUE(search(screen, whole(screen), {&big, &empty}).empty());
  EXPECT_TRUE(search(Bitmap{}, {0, 0, 10, 10}, {&big}).empty());
}

}  // namespace
}  // namespace kethra::imaging

namespace kethra::imaging {
namespace {

// The rules written out the slow way, to hold the fast search to them.
std::vector<Hit> reference_search(const Bitmap& screen, Rect region, const Bitmap& picture, ColorTolerance tol,
                                  double similarity, int direction) {
  const Template tpl(picture);
  const int tw = picture.width(), th = picture.height();
  const Rect a = clamp_region(region, screen.width(), screen.height());
  std::vector<Hit> kept;
  if (a.empty() || a.width() < tw || a.height() < th) return kept;
  const ScanOrder order = scan_order(direction);
  for (int j = 0; j <= a.height() - th; ++j) {
    const int y = order.bottom_to_top ? a.bottom - th - j : a.top + j;
    for (int i = 0; i <= a.width() - tw; ++i) {
      const int x = order.right_to_left ? a.right - tw - i : a.left + i;
      int matching = 0;
      for (const auto& s : tpl.samples()) matching += within(screen.at(x + s.dx, y + s.dy), s.color, tol) ? 1 : 0;
      if (matching < similarity * tpl.opaque_count() - 1e-9) continue;
      bool overlaps = false;
      for (const auto& h : kept) overlaps |= std::abs(h.x - x) < tw && std::abs(h.y - y) < th;
      if (!overlaps) kept.push_back(Hit{0, x, y});
    }
  }
  return kept;
}

// A screen of a few colours in blocks, so that near matches are everywhere.
Bitmap patchwork(int width, int height, std::uint32_t seed) {
  std::mt19937 rng(seed);
  const Pixel colors[] = {rgb(0x102030), rgb(0x183028), rgb(0xc0c0c0), rgb(0xff0000), rgb(0x20ff40)};
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.at(x, y) = colors[(x / 3 + y / 2 * 7 + rng() % 3) % 5];
  return b;
}

TEST(PictureSearch, AgreesWithTheRulesWrittenOutSlowly) {
  struct Case {
    int tw, th;
    ColorTolerance tol;
    double similarity;
  } cases[] = {
      {9, 9, {0, 0, 0}, 1.0},       {9, 9, {8, 16, 8}, 0.95}, {12, 10, {0x10, 0x10, 0x10}, 0.9},
      {17, 11, {0, 0, 0}, 0.8},     {5, 20, {0x20, 0, 0x20}, 0.7}, {20, 20, {4, 4, 4}, 0.6},
      {3, 3, {0, 0, 0}, 0.5},
  };
  std::size_t hits = 0;
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    const Bitmap screen = patchwork(70, 50, seed);
    for (const auto& c : cases) {
      Bitmap picture = crop(screen, 11, 7, c.tw, c.th);
      picture.at(1, 1) = rgb(0x000000);  // not all of it is found as is
      const Template tpl(picture);
      for (int direction = 0; direction < 4; ++direction) {
        const Rect region{2, 1, 67, 49};
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", " << c.tw << "x" << c.th << ", similarity "
                                          << c.similarity << ", direction " << direction);
        const auto expected = reference_search(screen, region, picture, c.tol, c.similarity, direction);
        EXPECT_EQ(search(screen, region, {&tpl}, c.tol, c.similarity, direction), expected);
        hits += expected.size();
      }
    }
  }
  EXPECT_GT(hits, 100u) << "the scenes must give many hits, overlaps and near misses";
}

TEST(PictureSearch, AgreesWithTheRulesOverRegionsAndTransparency) {
  // Larger scenes and regions that start and end off any 8-pixel grid, up to
  // the screen's own right and bottom edges; templates with transparent corners,
  // narrower and wider than 8 pixels.
  const Bitmap screen = patchwork(131, 97, 5);
  const Rect regions[] = {whole(screen), {3, 5, 128, 90}, {9, 0, 60, 41}};
  struct Case {
    int x, y, tw, th;
    double similarity;
  } cases[] = {{20, 30, 33, 27, 0.85}, {70, 12, 6, 13, 0.75}, {41, 50, 16, 9, 0.9}};
  std::size_t hits = 0;
  for (const auto& c : cases) {
    Bitmap picture = crop(screen, c.x, c.y, c.tw, c.th);
    const Pixel clear = rgb(0x0000ff);
    picture.at(0, 0) = picture.at(c.tw - 1, 0) = picture.at(0, c.th - 1) = picture.at(c.tw - 1, c.th - 1) = clear;
    picture.at(c.tw / 2, c.th / 2) = clear;
    const Template tpl(picture);
    ASSERT_TRUE(tpl.has_transparency());
    for (const Rect& region : regions)
      for (int direction = 0; direction < 4; ++direction) {
        SCOPED_TRACE(::testing::Message() << c.tw << "x" << c.th << ", region " << region.left << "," << region.top
                                          << "," << region.right << "," << region.bottom << ", direction "
                                          << direction);
        const auto expected = reference_search(screen, region, picture, kTol10, c.similarity, direction);
        EXPECT_EQ(search(screen, region, {&tpl}, kTol10, c.similarity, direction), expected);
        hits += expected.size();
      }
  }
  EXPECT_GT(hits, 20u) << "the scenes must give hits";
}

// Flat panels on a shaded ground, as game screens are, and a badge of flat
// shapes: one-colour blocks let the search rule out whole groups of pixels at
// once, which is what a wrong count of ruled-out pixels would show up in.
Bitmap panels(int width, int height, std::uint32_t seed) {
  std::mt19937 rng(seed);
  Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      b.at(x, y) = Pixel{static_cast<std::uint8_t>(40 + y), static_cast<std::uint8_t>(60 + x), 90, 255};
  for (int i = 0; i < 12; ++i) {
    const int w = 5 + static_cast<int>(rng() % 30), h = 5 + static_cast<int>(rng() % 20);
    paste(b, Bitmap(w, h, rgb(rng() & 0xFFFFFF)), static_cast<int>(rng() % width), static_cast<int>(rng() % height));
  }
  return b;
}

Bitmap badge(int width, int height) {
  Bitmap b(width, height, rgb(0x3060c0));
  paste(b, Bitmap(11, 9, rgb(0xe0d020)), 2, 3);
  paste(b, Bitmap(9, 12, rgb(0x20a040)), 13, 5);
  paste(b, Bitmap(width, 3, rgb(0xf0f0f0)), 0, height - 3);  // no four equal corners: every pixel counts
  return b;
}

TEST(PictureSearch, BorderlineSimilarityKeepsEveryHit) {
  // Copies of the badge with a patch of each blacked out (black lies outside
  // the tolerance of every badge colour), most of them on whole 8 x 8 screen
  // blocks. At the similarity of exactly its matching share a copy is a hit;
  // one pixel stricter and it is not.
  const Bitmap picture = badge(26, 19);
  const Template tpl(picture);
  ASSERT_FALSE(tpl.has_transparency());
  const int n = tpl.opaque_count();
  struct Copy {
    int x, y;      // on the screen
    Rect spoiled;  // in the badge
  } copies[] = {{3, 2, {5, 6, 21, 14}}, {37, 11, {3, 5, 11, 13}}, {75, 45, {5, 3, 21, 11}},
                {9, 60, {7, 4, 18, 12}}, {60, 70, {1, 3, 4, 16}}, {87, 20, {0, 0, 1, 19}}};
  Bitmap screen = panels(120, 90, 3);
  // Black ground just left of the last copy: the blocks its left column lies on
  // are black, though only that column of the badge is spoiled.
  paste(screen, Bitmap(8, 24, rgb(0x000000)), 80, 16);
  for (const auto& c : copies) {
    Bitmap copy = picture;
    for (int y = c.spoiled.top; y < c.spoiled.bottom; ++y)
      for (int x = c.spoiled.left; x < c.spoiled.right; ++x) copy.at(x, y) = rgb(0x000000);
    paste(screen, copy, c.x, c.y);
  }
  for (const auto& c : copies) {
    const int spoiled = c.spoiled.width() * c.spoiled.height();
    const double similarity = static_cast<double>(n - spoiled) / n;
    const double stricter = static_cast<double>(n - spoiled + 1) / n;
    for (double s : {similarity, stricter})
      for (int direction : {0, 3}) {
        SCOPED_TRACE(::testing::Message() << "copy at " << c.x << "," << c.y << ", similarity " << s
                                          << ", direction " << direction);
        const auto expected = reference_search(screen, whole(screen), picture, kTol10, s, direction);
        const bool found = std::find(expected.begin(), expected.end(), Hit{0, c.x, c.y}) != expected.end();
        EXPECT_EQ(found, s == similarity) << "the scene itself must put the copy on the edge";
        EXPECT_EQ(search(screen, whole(screen), {&tpl}, kTol10, s, direction), expected);
      }
  }
}

}  // namespace
}  // namespace kethra::imaging
