// Colour reads and searches over the bound window.
#include "component/imaging/color_search.h"
#include "component/methods/arguments.h"
#include "component/methods/handlers.h"

namespace kethra::component::handlers {
namespace {

// Right and bottom edges lie outside a rectangle, so one pixel needs x + 1 and y + 1. The callers
// then read it at (0, 0) of the grab, not at (x, y).
std::optional<Component::Grab> grab_point(Component& self, int x, int y) {
  return self.grab(imaging::Rect{x, y, x + 1, y + 1});
}

// Records BadArgument itself, so callers only have to return their own failure value when this
// gives nullopt.
std::optional<imaging::ColorSpec> spec_of(Component& self, const std::string& text) {
  auto spec = imaging::parse_color_spec(text);
  if (!spec) self.fail(Error::BadArgument);
  return spec;
}

// The matching pixels of the rectangle in client coordinates; nullopt when the
// search cannot run.
std::optional<std::vector<imaging::Point>> colors_in(Component& self, std::span<Value> args, bool first_only) {
  // The spec is parsed before the grab, so a malformed one fails without reading the window.
  auto spec = spec_of(self, args[4].text);
  if (!spec) return std::nullopt;
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return std::nullopt;
  // The grab holds just the requested rectangle, so the search covers all of it and counts from
  // the grab's own corner.
  const imaging::Rect all{0, 0, grab->pixels.width(), grab->pixels.height()};
  std::vector<imaging::Point> points;
  if (first_only) {
    if (auto p = imaging::find_color(grab->pixels, all, *spec, args[5].d, args[6].i)) points.push_back(*p);
  } else {
    points = imaging::find_colors(grab->pixels, all, *spec, args[5].d, args[6].i);
  }
  // Shifts the hits from grab to client coordinates: with the grab's corner at (100, 50), a hit at
  // (3, 4) becomes (103, 54).
  for (auto& p : points) {
    p.x += grab->left;
    p.y += grab->top;
  }
  return points;
}

// Swaps the first and last pair of hex digits: "rrggbb" <-> "bbggrr".
Value swap_color(Component& self, const std::string& text) {
  // Reads the text in one channel order and writes it in the other, so "ff8000" becomes "0080ff".
  // Doing it twice restores the text, which is why both conversions can share this function.
  auto color = imaging::parse_color(text);
  if (!color) {
    self.fail(Error::BadArgument);
    return text_result("");
  }
  return text_result(imaging::format_color_bgr(*color));
}

// FindMultiColor over the whole client area (offset pixels may lie outside the
// rectangle); every match when `all` is set.
std::optional<std::vector<imaging::Point>> multi_colors(Component& self, std::span<Value> args, bool all) {
  auto first = spec_of(self, args[4].text);
  if (!first) return std::nullopt;
  auto offsets = imaging::parse_color_offsets(args[5].text);
  if (!offsets) {
    self.fail(Error::BadArgument);
    return std::nullopt;
  }
  Display* screen = self.display();
  if (screen == nullptr) return std::nullopt;
  // This grab starts at client (0, 0), so positions in it already are client coordinates. The
  // caller's rectangle can be used on it directly and the hits need no shift, unlike in colors_in.
  auto grab = self.grab(imaging::Rect{0, 0, screen->client_width(), screen->client_height()});
  if (!grab) return std::nullopt;
  const imaging::Rect region = rect_from(args, 0);
  const double similarity = args[6].d;
  const int direction = args[7].i;
  std::vector<imaging::Point> points;
  if (!all) {
    if (auto p = imaging::find_multi_color(grab->pixels, region, *first, *offsets, similarity, direction))
      points.push_back(*p);
    return points;
  }
  // Finding every match takes two passes: each pixel with the first colour is a candidate, then
  // the full pattern is tested with a search region of that one pixel. A candidate can therefore
  // only confirm itself, and the results keep the order find_colors gave them.
  for (const auto& candidate : imaging::find_colors(grab->pixels, region, *first, similarity, direction)) {
    const imaging::Rect one{candidate.x, candidate.y, candidate.x + 1, candidate.y + 1};
    if (imaging::find_multi_color(grab->pixels, one, *first, *offsets, similarity, direction))
      points.push_back(candidate);
  }
  return points;
}

}  // namespace

Value get_color(Component& self, std::span<Value> args) {
  auto grab = grab_point(self, args[0].i, args[1].i);
  // The one pixel of the grab is at (0, 0). A failed grab gives the empty text, which no colour
  // formats to.
  return text_result(grab ? imaging::format_color(grab->pixels.at(0, 0)) : "");
}

Value get_color_bgr(Component& self, std::span<Value> args) {
  auto grab = grab_point(self, args[0].i, args[1].i);
  return text_result(grab ? imaging::format_color_bgr(grab->pixels.at(0, 0)) : "");
}

Value rgb_to_bgr(Component& self, std::span<Value> args) { return swap_color(self, args[0].text); }
Value bgr_to_rgb(Component& self, std::span<Value> args) { return swap_color(self, args[0].text); }

// 0 when the pixel matches the colour spec, 1 when it does not. A pixel that cannot
// be read is not a match: 1, with the reason in GetLastError.
Value cmp_color(Component& self, std::span<Value> args) {
  auto spec = spec_of(self, args[2].text);
  if (!spec) return int_result(1);
  auto grab = grab_point(self, args[0].i, args[1].i);
  if (!grab) return int_result(1);
  return int_result(imaging::compare_color(grab->pixels, 0, 0, *spec, args[3].d));
}

// 1 and the first matching pixel in the out-arguments; 0 and (-1, -1) otherwise.
Value find_color(Component& self, std::span<Value> args) {
  // The out-arguments are set before anything can fail, so every early return leaves (-1, -1)
  // behind. The search itself reads only args[0] to args[6].
  args[7].i = args[8].i = -1;
  auto points = colors_in(self, args, true);
  if (!points || points->empty()) return ok_result(false);
  args[7].i = points->front().x;
  args[8].i = points->front().y;
  return ok_result(true);
}

Value find_color_ex(Component& self, std::span<Value> args) {
  // The same search as find_color, but it collects all the matches; a search that could not run
  // gives the empty text.
  auto points = colors_in(self, args, false);
  return text_result(points ? imaging::format_points(*points) : "");
}

// "x|y" of the first matching pixel, "-1|-1" when there is none.
Value find_color_e(Component& self, std::span<Value> args) {
  auto points = colors_in(self, args, true);
  if (!points || points->empty()) return text_result("-1|-1");
  return text_result(std::to_string(points->front().x) + "|" + std::to_string(points->front().y));
}

Value get_color_num(Component& self, std::span<Value> args) {
  auto spec = spec_of(self, args[4].text);
  // 0 stands for a bad spec or a failed grab as well as for no matching pixel, so the count alone
  // does not tell them apart.
  if (!spec) return int_result(0);
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return int_result(0);
  const imaging::Rect all{0, 0, grab->pixels.width(), grab->pixels.height()};
  return int_result(imaging::count_color(grab->pixels, all, *spec, args[5].d));
}

// The mean colour of the rectangle, each channel rounded down.
Value get_ave_rgb(Component& self, std::span<Value> args) {
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return text_result("");
  // The sums are 64 bits wide because 32 bits could overflow at about 16.8 million bright pixels
  // (2^32 / 255).
  std::uint64_t r = 0, g = 0, b = 0;
  for (const auto& p : grab->pixels.pixels()) {
    r += p.r;
    g += p.g;
    b += p.b;
  }
  const std::uint64_t n = grab->pixels.pixels().size();
  // Pixel is filled in the order blue, green, red, then 255 for the fourth channel; swapping the
  // first and third values would exchange red and blue in the result. The integer division drops
  // the fraction: red values 10 and 11 give 21 / 2 = 10.
  imaging::Pixel mean{static_cast<std::uint8_t>(b / n), static_cast<std::uint8_t>(g / n),
                      static_cast<std::uint8_t>(r / n), 255};
  return text_result(imaging::format_color(mean));
}

Value find_multi_color(Component& self, std::span<Value> args) {
  // The offset list takes one more argument than in find_color, so the out-arguments are 8 and 9
  // here.
  args[8].i = args[9].i = -1;
  auto points = multi_colors(self, args, false);
  if (!points || points->empty()) return ok_result(false);
  args[8].i = points->front().x;
  args[9].i = points->front().y;
  return ok_result(true);
}

Value find_multi_color_ex(Component& self, std::span<Value> args) {
  auto points = multi_colors(self, args, true);
  return text_result(points ? imaging::format_points(*points) : "");
}

}  // namespace kethra::component::handlers
