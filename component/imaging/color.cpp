#include "component/imaging/color.h"
#include "component/imaging/hex.h"

#include <algorithm>
#include <cmath>

namespace kethra::imaging {
namespace {

// Three bytes from exactly six hex digits.
std::optional<std::uint32_t> six_hex(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(d);
  }
  return value;
}

std::uint8_t widen(std::uint8_t t, int extra) { return static_cast<std::uint8_t>(std::min(255, t + extra)); }

}  // namespace

ColorSpec ColorSpec::widened(int extra) const {
  ColorSpec out = *this;
  if (extra <= 0) return out;
  for (auto& r : out.ranges)
    r.tolerance = {widen(r.tolerance.r, extra), widen(r.tolerance.g, extra), widen(r.tolerance.b, extra)};
  return out;
}

std::optional<Pixel> parse_color(std::string_view rrggbb) {
  const auto v = six_hex(rrggbb);
  if (!v) return std::nullopt;
  return rgb(*v);
}

std::optional<ColorTolerance> parse_tolerance(std::string_view ttuuvv) {
  const auto v = six_hex(ttuuvv);
  if (!v) return std::nullopt;
  return ColorTolerance{static_cast<std::uint8_t>(*v >> 16), static_cast<std::uint8_t>(*v >> 8),
                        static_cast<std::uint8_t>(*v)};
}

std::optional<ColorRange> parse_color_range(std::string_view text) {
  const auto dash = text.find('-');
  const auto color = parse_color(text.substr(0, dash));
  if (!color) return std::nullopt;
  if (dash == std::string_view::npos) return ColorRange{*color, {}};
  const auto tol = parse_tolerance(text.substr(dash + 1));
  if (!tol) return std::nullopt;
  return ColorRange{*color, *tol};
}

std::optional<ColorSpec> parse_color_spec(std::string_view text) {
  ColorSpec spec;
  std::size_t start = 0;
  while (true) {
    const auto bar = text.find('|', start);
    const auto range = parse_color_range(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (!range) return std::nullopt;
    spec.ranges.push_back(*range);
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return spec;
}

std::string format_color(Pixel p) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(6, '0');
  const std::uint8_t c[3] = {p.r, p.g, p.b};
  for (int i = 0; i < 3; ++i) {
    out[2 * i] = kHex[c[i] >> 4];
    out[2 * i + 1] = kHex[c[i] & 15];
  }
  return out;
}

std::string format_color_bgr(Pixel p) { return format_color(Pixel{p.r, p.g, p.b, p.a}); }

int similarity_slack(double similarity) {
  if (std::isnan(similarity) || similarity >= 1.0) return 0;
  if (similarity <= 0.0) return 255;
  return static_cast<int>(std::floor((1.0 - similarity) * 255.0 + 1e-9));
}

}  // namespace kethra::imaging
