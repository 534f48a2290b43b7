// Colour texts: every parser takes any bytes, and what parses formats back to
// the same text (lowercase).
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "component/imaging/color.h"
#include "component/imaging/color_search.h"

using namespace kethra::imaging;

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string format_tolerance(ColorTolerance t) { return format_color(Pixel{t.b, t.g, t.r, 255}); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  if (auto color = parse_color(text)) {
    if (format_color(*color) != lower(text)) std::abort();
  }
  if (auto tolerance = parse_tolerance(text)) {
    if (format_tolerance(*tolerance) != lower(text)) std::abort();
  }
  if (auto range = parse_color_range(text)) {
    std::string again = format_color(range->color);
    if (text.size() > 6) again += "-" + format_tolerance(range->tolerance);
    if (again != lower(text)) std::abort();
  }
  if (auto spec = parse_color_spec(text)) {
    if (spec->ranges.empty()) std::abort();
    const int extra = static_cast<int>(size % 300);
    const ColorSpec wide = spec->widened(extra);
    if (wide.ranges.size() != spec->ranges.size()) std::abort();
    auto widen = [extra](std::uint8_t t) { return std::min(255, t + extra); };
    for (std::size_t i = 0; i < wide.ranges.size(); ++i) {
      const ColorTolerance a = spec->ranges[i].tolerance, b = wide.ranges[i].tolerance;
      if (b.r != widen(a.r) || b.g != widen(a.g) || b.b != widen(a.b)) std::abort();
    }
  }
  if (auto offsets = parse_color_offsets(text)) {
    for (const ColorOffset& offset : *offsets)
      if (offset.spec.ranges.empty()) std::abort();
    // FindMultiColor with those offsets: a hit lies in the region and every
    // offset pixel of it on the picture.
    Bitmap picture(8, 8, rgb(0xff0000));
    const ColorSpec first{{ColorRange{rgb(0xff0000), {}}}};
    const Rect region{-2, -2, 6, 6};
    if (auto hit = find_multi_color(picture, region, first, *offsets, 1.0, static_cast<int>(size % 4))) {
      if (hit->x < 0 || hit->y < 0 || hit->x >= 6 || hit->y >= 6) std::abort();
      for (const ColorOffset& offset : *offsets)
        if (!picture.contains(hit->x + offset.dx, hit->y + offset.dy)) std::abort();
    }
  }
  return 0;
}
