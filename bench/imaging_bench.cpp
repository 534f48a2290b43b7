// The imaging core's speed on a full game window (1034x792): picture search
// against OpenCV's matchTemplate on the same images, template lists, and OCR of
// the prompt line.
#include <benchmark/benchmark.h>

#include <random>

#include "component/imaging/ocr.h"
#include "component/imaging/picture_search.h"

#if KETHRA_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using namespace kethra::imaging;

// kSide ties icon() to the loops that plant a copy, so a planted copy covers the whole template.
constexpr int kWidth = 1034, kHeight = 792, kSide = 40;

// Saturates instead of wrapping: icon() can ask for 255 + 23 * 2 = 301 and gets 255, where a plain
// cast would give 45.
std::uint8_t clamp8(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

// Something like a game screen: shaded backgrounds with grain, flat panels with
// borders, and small bright details.
Bitmap game_screen(std::uint32_t seed) {
  std::mt19937 rng(seed);
  Bitmap s(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // One draw from -4 to 4 serves all three channels, so the grain changes brightness rather
      // than hue. The cast comes before the subtraction because rng() is unsigned and 0 - 4 would
      // wrap.
      const int grain = static_cast<int>(rng() % 9) - 4;
      s.at(x, y) = Pixel{clamp8(40 + y / 8 + grain), clamp8(60 + x / 12 + grain), clamp8(90 + (x + y) / 20 + grain), 255};
    }
  for (int panel = 0; panel < 40; ++panel) {
    const int w = 30 + static_cast<int>(rng() % 200), h = 20 + static_cast<int>(rng() % 120);
    // The remainder keeps every panel inside the bitmap: the widest is 229, so x0 is at most 804
    // and its last column is 1032.
    const int x0 = static_cast<int>(rng() % (kWidth - w)), y0 = static_cast<int>(rng() % (kHeight - h));
    const Pixel fill = rgb(rng() & 0xFFFFFF), border = rgb(rng() & 0xFFFFFF);
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        s.at(x, y) = (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) ? border : fill;
  }
  // The dots come last so that they also fall on the panels. Two may hit the same pixel, so 3000
  // is an upper limit.
  for (int dot = 0; dot < 3000; ++dot)
    s.at(static_cast<int>(rng() % kWidth), static_cast<int>(rng() % kHeight)) = rgb(rng() & 0xFFFFFF);
  return s;
}

// A 40x40 button-like picture: a framed face with a few coloured shapes.
Bitmap icon(std::uint32_t seed) {
  std::mt19937 rng(seed);
  Bitmap b(kSide, kSide, rgb(rng() & 0xFFFFFF));
  const Pixel frame = rgb(rng() & 0xFFFFFF);
  for (int i = 0; i < kSide; ++i) b.at(i, 0) = b.at(i, kSide - 1) = b.at(0, i) = b.at(kSide - 1, i) = frame;
  for (int shape = 0; shape < 5; ++shape) {
    const int w = 5 + static_cast<int>(rng() % 20), h = 5 + static_cast<int>(rng() % 20);
    // Keeps each shape clear of the frame: with w = 24, x0 is at most 2 + 11 = 13 and the last
    // column is 36, while the frame sits at 0 and 39.
    const int x0 = 2 + static_cast<int>(rng() % (kSide - 4 - w)), y0 = 2 + static_cast<int>(rng() % (kSide - 4 - h));
    const Pixel c = rgb(rng() & 0xFFFFFF);
    // Green rises by 2 per column, so a shape is a gradient and not one flat colour.
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) b.at(x, y) = Pixel{c.b, clamp8(c.g + (x - x0) * 2), c.r, 255};
  }
  return b;
}

// Eight templates, none of them on the screen.
struct Scene {
  Bitmap screen = game_screen(1);
  std::vector<Template> templates;
  Scene() {
    // Seeds 100 to 107 give eight different pictures, apart from the screen's seed 1.
    for (std::uint32_t i = 0; i < 8; ++i) templates.emplace_back(icon(100 + i));
  }
};
// Built on the first call and shared by the benchmarks afterwards. Each of them calls it before
// its timed loop, so the building is never part of a figure.
const Scene& scene() {
  static const Scene s;
  return s;
}

const SearchParams kClickSearch{{0x10, 0x10, 0x10}, 1.0, 2};
const Rect kWindow{0, 0, kWidth, kHeight};

void BM_FindPicEx_NoHit(benchmark::State& state) {
  const Template* list[] = {&scene().templates[0]};
  for (auto _ : state) benchmark::DoNotOptimize(find_pictures(scene().screen, kWindow, list, kClickSearch));
}
BENCHMARK(BM_FindPicEx_NoHit)->Unit(benchmark::kMicrosecond);

void BM_FindPicEx_List(benchmark::State& state) {
  std::vector<const Template*> list;
  // Takes the first n templates. The argument must not exceed 8, the number Scene holds, since the
  // index is unchecked.
  for (int i = 0; i < state.range(0); ++i) list.push_back(&scene().templates[static_cast<std::size_t>(i)]);
  for (auto _ : state) benchmark::DoNotOptimize(find_pictures(scene().screen, kWindow, list, kClickSearch));
  // The rate flag multiplies n by the iterations and divides by the time; the inversion turns that
  // into seconds per template. Eight templates at 4 ms a pass give 0.0005, which the console
  // prints as 500u.
  state.counters["per_template_us"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindPicEx_List)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

// The screen with the first template planted once at (600, 400), 5% of its
// pixels spoiled.
Bitmap screen_with_spoiled_copy() {
  Bitmap screen = scene().screen;
  const Bitmap& tpl = scene().templates[0].image();
  // A fixed seed spoils the same pixels in every run, about 80 of the 1600.
  std::mt19937 rng(9);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      screen.at(600 + x, 400 + y) = rng() % 20 == 0 ? rgb(rng() & 0xFFFFFF) : tpl.at(x, y);
  return screen;
}

void BM_FindPicEx_Similarity09_Hit(benchmark::State& state) {
  const Bitmap screen = screen_with_spoiled_copy();
  const Template* list[] = {&scene().templates[0]};
  const SearchParams params{{0x10, 0x10, 0x10}, 0.9, 0};
  const auto found = find_pictures(screen, kWindow, list, params);
  // Exactly one hit is expected, so a miss and a second match both count as errors. After
  // SkipWithError the loop below runs no iterations, and no figure is reported for a wrong result.
  if (found.size() != 1) state.SkipWithError(("the planted template was not found: " + format_hits(found)).c_str());
  for (auto _ : state) benchmark::DoNotOptimize(find_pictures(screen, kWindow, list, params));
}
BENCHMARK(BM_FindPicEx_Similarity09_Hit)->Unit(benchmark::kMicrosecond);

void BM_FindPicEx_Similarity09_List(benchmark::State& state) {
  // None of the templates on the screen: the block bounds alone must rule out
  // nearly every position, template after template.
  std::vector<const Template*> list;
  for (int i = 0; i < state.range(0); ++i) list.push_back(&scene().templates[static_cast<std::size_t>(i)]);
  const SearchParams params{{0x10, 0x10, 0x10}, 0.9, 0};
  for (auto _ : state) benchmark::DoNotOptimize(find_pictures(scene().screen, kWindow, list, params));
  state.counters["per_template_us"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FindPicEx_Similarity09_List)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_FindPicEx_Similarity_Hit(benchmark::State& state) {
  // Lower similarities leave a larger mismatch budget, which the block bounds
  // rule out less often.
  const Bitmap screen = screen_with_spoiled_copy();
  const Template* list[] = {&scene().templates[0]};
  const SearchParams params{{0x10, 0x10, 0x10}, static_cast<double>(state.range(0)) / 100.0, 0};
  for (auto _ : state) benchmark::DoNotOptimize(find_pictures(screen, kWindow, list, params));
  // Reads correctly for two-digit arguments only: 80 gives 0.80, but 5 would give 0.5.
  state.SetLabel("similarity 0." + std::to_string(state.range(0)));
}
BENCHMARK(BM_FindPicEx_Similarity_Hit)->Arg(95)->Arg(80)->Arg(70)->Unit(benchmark::kMicrosecond);

#if KETHRA_BENCH_OPENCV
cv::Mat to_mat(const Bitmap& b) {
  cv::Mat m(b.height(), b.width(), CV_8UC3);
  // Mat::at takes the row first, the reverse of Bitmap::at. The fourth channel is dropped, as the
  // Mat has three in OpenCV's usual blue, green, red order.
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) m.at<cv::Vec3b>(y, x) = cv::Vec3b(b.at(x, y).b, b.at(x, y).g, b.at(x, y).r);
  return m;
}

void BM_OpenCv_MatchTemplate(benchmark::State& state) {
  // Holds OpenCV to one thread, so its figure does not depend on the number of cores. The setting
  // is global and stays in force after this benchmark.
  cv::setNumThreads(1);
  const cv::Mat screen = to_mat(scene().screen), tpl = to_mat(scene().templates[0].image());
  // Declared outside the loop so that matchTemplate can reuse the 995x753 score buffer after the
  // first iteration.
  cv::Mat result;
  for (auto _ : state) {
    cv::matchTemplate(screen, tpl, result, static_cast<int>(state.range(0)));
    double lo, hi;
    // matchTemplate only fills a score map, so finding the best position belongs to the timed
    // work. The best score is the minimum for TM_SQDIFF and the maximum for TM_CCOEFF_NORMED; one
    // call finds both.
    cv::minMaxLoc(result, &lo, &hi);
    benchmark::DoNotOptimize(lo);
  }
  state.SetLabel(state.range(0) == cv::TM_SQDIFF ? "TM_SQDIFF" : "TM_CCOEFF_NORMED");
}
BENCHMARK(BM_OpenCv_MatchTemplate)->Arg(cv::TM_SQDIFF)->Arg(cv::TM_CCOEFF_NORMED)->Unit(benchmark::kMicrosecond);
#endif

// 300 glyphs of up to 16 pixels a side made of strokes, like the prompt font,
// cropped to their ink as the dictionary generator does.
Dictionary prompt_dictionary() {
  std::mt19937 rng(4);
  Dictionary d;
  for (int i = 0; i < 300; ++i) {
    // Each glyph gets its own two-byte code, with 94 trail bytes per lead byte: i = 299 gives 0xB3
    // 0xB2. Width and height each run from 12 to 16.
    Glyph g{std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)}, 12 + static_cast<int>(rng() % 5),
            12 + static_cast<int>(rng() % 5), {}};
    g.bits.assign(static_cast<std::size_t>(g.width) * g.height, 0);
    for (int stroke = 0; stroke < 6; ++stroke) {
      const bool across = rng() % 2;
      // The position is a row for a stroke across and a column for one down, so its limit changes
      // with the direction.
      const int at = static_cast<int>(rng() % (across ? g.height : g.width));
      for (int k = 0; k < (across ? g.width : g.height); ++k)
        g.bits[static_cast<std::size_t>(across ? at * g.width + k : k * g.width + at)] = 1;
    }
    Bitmap picture(g.width, g.height, rgb(0));
    draw_glyph(picture, g, 0, 0, rgb(0xffffff));
    // Six full-length strokes guarantee some ink, so there is always something to crop. Strokes
    // all in one direction can leave a glyph smaller than it was drawn.
    d.glyphs.push_back(*glyph_from_bitmap(picture, *parse_color_spec("ffffff"), g.character));
  }
  return d;
}

void BM_Ocr_PromptLine(benchmark::State& state) {
  const Dictionary dict = prompt_dictionary();
  const GlyphSet glyphs(dict);  // prepared once, as the component keeps it per dictionary
  Bitmap line(550, 44, rgb(0x202020));
  std::string text;
  // i * 7 reaches only 203, so the line holds 30 different glyphs and none repeats.
  for (int i = 0; i < 30; ++i) text += dict.glyphs[static_cast<std::size_t>(i * 7 % 300)].character;
  draw_text(line, dict, text, 4, 14, rgb(0xffd75c), 2);
  const ColorSpec ink = *parse_color_spec("ffd75c-101010|ff3030-000000|7edf1f-000000");
  // Checks the reading once, before timing, so that a misread line is reported as an error and not
  // as a speed.
  if (ocr(line, {0, 0, 550, 44}, ink, 0.9, dict) != text) state.SkipWithError("the line was misread");
  // Both variants read the same line, so the difference between their figures is the cost of
  // preparing the dictionary on each call.
  if (state.range(0) == 0) {
    for (auto _ : state) benchmark::DoNotOptimize(ocr(line, {0, 0, 550, 44}, ink, 0.9, glyphs));
    state.SetLabel("prepared dictionary");
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(ocr(line, {0, 0, 550, 44}, ink, 0.9, dict));
    state.SetLabel("dictionary prepared in every call");
  }
}
BENCHMARK(BM_Ocr_PromptLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
