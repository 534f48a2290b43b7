#pragma once
// Colour reads and searches over a bitmap (GetColor, CmpColor, FindColor,
// FindColorEx, GetColorNum, FindMultiColor).
//
// The similarity of these methods widens every tolerance of the colour spec by
// similarity_slack(similarity) (color.h): 1.0 keeps the colour spec as written.
// Regions are clamped to the bitmap like the picture search; directions are
// those of picture_search.h.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/color.h"

namespace kethra::imaging {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// GetColor: "rrggbb" lowercase; empty when (x, y) lies outside the bitmap.
std::string get_color(const Bitmap& bitmap, int x, int y);

// CmpColor: 0 when the pixel at (x, y) matches the colour spec (within the similarity),
// 1 when it does not or lies outside the bitmap.
int compare_color(const Bitmap& bitmap, int x, int y, const ColorSpec& spec, double similarity);

// FindColor: the first matching pixel in scan order.
std::optional<Point> find_color(const Bitmap& bitmap, Rect region, const ColorSpec& spec, double similarity,
                                int direction);
// FindColorEx: every matching pixel in scan order.
std::vector<Point> find_colors(const Bitmap& bitmap, Rect region, const ColorSpec& spec, double similarity,
                               int direction);
// GetColorNum: how many pixels of the region match.
int count_color(const Bitmap& bitmap, Rect region, const ColorSpec& spec, double similarity);

// "x,y" entries joined by "|"; empty when there are none.
std::string format_points(const std::vector<Point>& points);

// FindMultiColor's offsets: "dx|dy|spec" entries joined by ",", where spec is a
// colour spec (its own ranges may be joined by "|" too). nullopt when any entry
// is malformed; an empty text means no offsets.
struct ColorOffset {
  int dx = 0, dy = 0;
  ColorSpec spec;
};
std::optional<std::vector<ColorOffset>> parse_color_offsets(std::string_view text);

// FindMultiColor: the first pixel (in scan order) inside the region that matches
// `first` and whose every offset pixel matches its spec. The offset pixels may
// lie outside the region but must lie on the bitmap.
std::optional<Point> find_multi_color(const Bitmap& bitmap, Rect region, const ColorSpec& first,
                                      const std::vector<ColorOffset>& offsets, double similarity, int direction);

}  // namespace kethra::imaging
