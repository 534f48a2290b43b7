#pragma once
// Picture search: where does a template lie on the screen?
//
// Rules (the component's FindPic / FindPicEx):
// - A template pixel matches the screen pixel under it when each of R, G, B lies
//   within the colour tolerance.
// - A template whose four corners share one colour treats every pixel of that
//   colour as transparent; the others are its opaque pixels. (A template made only
//   of that one colour has no transparency: all its pixels count.)
// - A position matches when matching opaque pixels / opaque pixels >= similarity
//   (1.0: all of them). The similarity is clamped to [0, 1]; NaN finds nothing.
// - A hit is the template's top-left corner. The whole template must lie inside
//   the search region, which is first clamped to the screen; an empty or inverted
//   region finds nothing. The component's left, top, right, bottom arguments are
//   this Rect as they stand: right and bottom exclusive (the prompt strip
//   255, 437, 805, 481 is 550 x 44 pixels).
// - Hits are listed template by template in list order, each template's hits in
//   the scan order of the direction (0: left to right, top to bottom; 1: left to
//   right, bottom to top; 2: right to left, top to bottom; 3: right to left,
//   bottom to top; any other value scans as 0). A hit whose rectangle overlaps an
//   earlier kept hit of the same template is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/color.h"

namespace kethra::imaging {

// A template prepared once for searching: its picture, its transparency and the
// opaque pixels in the order in which they are compared.
class Template {
 public:
  explicit Template(Bitmap image);

  const Bitmap& image() const { return image_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  bool empty() const { return image_.empty(); }
  bool has_transparency() const { return has_transparency_; }
  Pixel transparent_color() const { return transparent_; }
  int opaque_count() const { return static_cast<int>(samples_.size()); }

  // One opaque pixel: its offset in the template and its colour.
  struct Sample {
    int dx, dy;
    Pixel color;
  };
  // Opaque pixels, the one compared first at the front (see picture_search.cpp).
  const std::vector<Sample>& samples() const { return samples_; }

 private:
  Bitmap image_;
  bool has_transparency_ = false;
  Pixel transparent_{};
  std::vector<Sample> samples_;
};

struct SearchParams {
  ColorTolerance tolerance;  // "101010" -> {0x10, 0x10, 0x10}
  double similarity = 1.0;
  int direction = 0;
};

struct Hit {
  int template_index = 0;  // position in the list given to the search
  int x = 0, y = 0;        // top-left corner of the match, screen coordinates
  friend bool operator==(const Hit&, const Hit&) = default;
};

// Every hit of every template (null entries, as for files that failed to load,
// keep their index and find nothing).
std::vector<Hit> find_pictures(const Bitmap& screen, Rect region, std::span<const Template* const> templates,
                               const SearchParams& params);

// FindPic: the first hit in scan order of the first template (in list order) that
// has one; nullopt when none does.
std::optional<Hit> find_first_picture(const Bitmap& screen, Rect region,
                                      std::span<const Template* const> templates, const SearchParams& params);

// FindPicEx's text: "index,x,y" entries joined by "|"; empty when there are none.
std::string format_hits(std::span<const Hit> hits);

// The scan order of a direction value, shared with the colour searches.
struct ScanOrder {
  bool right_to_left = false;
  bool bottom_to_top = false;
};
ScanOrder scan_order(int direction);

// `region` clamped to the bitmap; empty when it misses it or is inverted.
Rect clamp_region(Rect region, int width, int height);

}  // namespace kethra::imaging
