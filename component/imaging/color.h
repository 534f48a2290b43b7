#pragma once
// Colours as the component's callers write them: "rrggbb" (six hex digits),
// tolerances "ttuuvv" (per-channel deviation for r, g, b) and colour specs
// "rrggbb-ttuuvv" joined by "|". Parsing accepts either letter case; formatting
// writes lowercase.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/imaging/bitmap.h"

namespace kethra::imaging {

struct ColorTolerance {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const ColorTolerance&, const ColorTolerance&) = default;
};

// True when each of R, G, B of `p` lies within the tolerance of `ref` (inclusive).
inline bool within(Pixel p, Pixel ref, ColorTolerance tol) {
  auto near = [](int a, int b, int t) { return (a > b ? a - b : b - a) <= t; };
  return near(p.r, ref.r, tol.r) && near(p.g, ref.g, tol.g) && near(p.b, ref.b, tol.b);
}

// One colour with its tolerance: "rrggbb-ttuuvv", or "rrggbb" with tolerance 0.
struct ColorRange {
  Pixel color;
  ColorTolerance tolerance;
  bool matches(Pixel p) const { return within(p, color, tolerance); }
  friend bool operator==(const ColorRange&, const ColorRange&) = default;
};

// Several ranges joined by "|"; a pixel matches the colour spec when it matches any range.
struct ColorSpec {
  std::vector<ColorRange> ranges;
  bool matches(Pixel p) const {
    for (const auto& r : ranges)
      if (r.matches(p)) return true;
    return false;
  }
  // The same spec with every tolerance widened by `extra` per channel (saturating).
  ColorSpec widened(int extra) const;
};

// Exactly six hex digits, nothing else; nullopt otherwise.
std::optional<Pixel> parse_color(std::string_view rrggbb);
std::optional<ColorTolerance> parse_tolerance(std::string_view ttuuvv);
// "rrggbb" or "rrggbb-ttuuvv".
std::optional<ColorRange> parse_color_range(std::string_view text);
// One or more ranges joined by "|"; an empty text, an empty piece or any bad
// piece makes the whole spec fail.
std::optional<ColorSpec> parse_color_spec(std::string_view text);

// Six lowercase hex digits "rrggbb" (alpha ignored).
std::string format_color(Pixel p);
// The same colour written "bbggrr", as the BGR forms of the colour methods use.
std::string format_color_bgr(Pixel p);

// The extra per-channel tolerance that a similarity below 1.0 allows in the colour
// reads and searches: (1 - similarity) * 255, rounded down; 0 for 1.0 and above,
// 255 for 0 and below. A NaN similarity allows nothing.
int similarity_slack(double similarity);

}  // namespace kethra::imaging
