#include "component/imaging/color_search.h"

#include <charconv>

#include "component/imaging/picture_search.h"

namespace kethra::imaging {
namespace {

// Visits the region's pixels in the direction's scan order until `visit` says stop.
template <typename Visit>
void scan(Rect area, int direction, Visit visit) {
  const ScanOrder order = scan_order(direction);
  for (int row = 0; row < area.height(); ++row) {
    const int y = order.bottom_to_top ? area.bottom - 1 - row : area.top + row;
    for (int col = 0; col < area.width(); ++col) {
      const int x = order.right_to_left ? area.right - 1 - col : area.left + col;
      if (!visit(x, y)) return;
    }
  }
}

std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string get_color(const Bitmap& bitmap, int x, int y) {
  if (!bitmap.contains(x, y)) return {};
  return format_color(bitmap.at(x, y));
}

int compare_color(const Bitmap& bitmap, int x, int y, const ColorSpec& spec, double similarity) {
  if (!bitmap.contains(x, y)) return 1;
  return spec.widened(similarity_slack(similarity)).matches(bitmap.at(x, y)) ? 0 : 1;
}

std::optional<Point> find_color(const Bitmap& bitmap, Rect region, const ColorSpec& spec, double similarity,
                                int direction) {
  const ColorSpec wide = spec.widened(similarity_slack(similarity));
  std::optional<Point> found;
  scan(clamp_region(region, bitmap.width(), bitmap.height()), direction, [&](int x, int y) {
    if (!wide.matches(bitmap.at(x, y))) return true;
    found = Point{x, y};
    return false;
  });
  return found;
}

std::vector<Point> find_colors(const Bitmap& bitmap, Rect region, const ColorSpec& spec, double similarity,
                               int direction) {
  const ColorSpec wide = spec.widened(similarity_slack(similarity));
  std::vector<Point> found;
  scan(clamp_region(region, bitmap.width(), bitmap.height()), direction, [&](int x, int y) {
    if (wide.matches(bitmap.at(x, y))) found.push_back(Point{x, y});
    return true;
  });
  return found;
}

int count_color(const Bitmap& bitmap, Rect region, const ColorSpec& spec, double similarity) {
  const ColorSpec wide = spec.widened(similarity_slack(similarity));
  int count = 0;
  scan(clamp_region(region, bitmap.width(), bitmap.height()), 0, [&](int x, int y) {
    count += wide.matches(bitmap.at(x, y)) ? 1 : 0;
    return true;
  });
  return count;
}

std::string format_points(const std::vector<Point>& points) {
  std::string out;
  for (const auto& p : points) {
    if (!out.empty()) out += '|';
    out += std::to_string(p.x);
    out += ',';
    out += std::to_string(p.y);
  }
  return out;
}

std::optional<std::vector<ColorOffset>> parse_color_offsets(std::string_view text) {
  std::vector<ColorOffset> offsets;
  if (text.empty()) return offsets;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    const std::string_view entry = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
    const auto bar1 = entry.find('|');
    const auto bar2 = bar1 == std::string_view::npos ? bar1 : entry.find('|', bar1 + 1);
    if (bar2 == std::string_view::npos) return std::nullopt;
    const auto dx = parse_int(entry.substr(0, bar1));
    const auto dy = parse_int(entry.substr(bar1 + 1, bar2 - bar1 - 1));
    const auto spec = parse_color_spec(entry.substr(bar2 + 1));
    if (!dx || !dy || !spec) return std::nullopt;
    offsets.push_back(ColorOffset{*dx, *dy, *spec});
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return offsets;
}

std::optional<Point> find_multi_color(const Bitmap& bitmap, Rect region, const ColorSpec& first,
                                      const std::vector<ColorOffset>& offsets, double similarity, int direction) {
  const int slack = similarity_slack(similarity);
  const ColorSpec wide_first = first.widened(slack);
  std::vector<ColorOffset> wide = offsets;
  for (auto& o : wide) o.spec = o.spec.widened(slack);
  std::optional<Point> found;
  scan(clamp_region(region, bitmap.width(), bitmap.height()), direction, [&](int x, int y) {
    if (!wide_first.matches(bitmap.at(x, y))) return true;
    for (const auto& o : wide) {
      // Offsets are added in 64 bits so extreme values cannot overflow.
      const long long ox = static_cast<long long>(x) + o.dx, oy = static_cast<long long>(y) + o.dy;
      if (ox < 0 || oy < 0 || ox >= bitmap.width() || oy >= bitmap.height()) return true;
      if (!o.spec.matches(bitmap.at(static_cast<int>(ox), static_cast<int>(oy)))) return true;
    }
    found = Point{x, y};
    return false;
  });
  return found;
}

}  // namespace kethra::imaging
