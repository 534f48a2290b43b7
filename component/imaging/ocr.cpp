#include "component/imaging/ocr.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "component/imaging/picture_search.h"
#include "component/imaging/pixel_rows.h"

namespace kethra::imaging {

namespace {

constexpr int kLaneWidth = 16;

Rect intersection(Rect a, Rect b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

std::uint64_t low_bits(int count) { return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1; }

// Rows y..y+3 as four 16-bit lanes, row y in the lowest; rows off the list are 0.
std::uint64_t pack4(const std::vector<std::uint64_t>& rows, int y) {
  std::uint64_t v = 0;
  for (int l = 0; l < 4; ++l)
    if (y + l >= 0 && y + l < static_cast<int>(rows.size()))
      v |= (rows[static_cast<std::size_t>(y + l)] & 0xFFFF) << (kLaneWidth * l);
  return v;
}

}  // namespace

// A glyph in the reader's form: bit x of a row is column x.
struct GlyphSet::Shapes {
  struct Shape {
    std::string character;
    int width, height;
    std::vector<std::uint64_t> rows;
    int ink_left, ink_top, ink_width, ink_height;
    // Glyphs up to 16 wide are also kept four rows to a word, with the mask of
    // the bits each word covers, so one bit count handles four rows.
    std::vector<std::uint64_t> packed, packed_keep;
  };
  std::vector<Shape> list;
  int line_height = 0;  // the tallest ink box
};

GlyphSet::GlyphSet(const Dictionary& dictionary) : shapes_(std::make_unique<Shapes>()) {
  for (const auto& g : dictionary.glyphs) {
    if (g.width < 1 || g.height < 1 || g.width > kMaxGlyphSide || g.height > kMaxGlyphSide ||
        g.bits.size() != static_cast<std::size_t>(g.width) * g.height)
      continue;
    Shapes::Shape s{g.character, g.width, g.height, std::vector<std::uint64_t>(static_cast<std::size_t>(g.height), 0),
                    g.width, -1, 0, 0, {}, {}};
    int right = -1, bottom = -1;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (g.ink(x, y)) {
          s.rows[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
          s.ink_left = std::min(s.ink_left, x), right = std::max(right, x);
          if (s.ink_top < 0) s.ink_top = y;
          bottom = y;
        }
    if (right < 0) continue;  // a glyph without ink can never be read
    s.ink_width = right - s.ink_left + 1;
    s.ink_height = bottom - s.ink_top + 1;
    if (g.width <= kLaneWidth) {
      const std::uint64_t lane = low_bits(g.width);
      for (int y = 0; y < g.height; y += 4) {
        s.packed.push_back(pack4(s.rows, y));
        std::uint64_t keep = 0;
        for (int l = 0; l < 4 && y + l < g.height; ++l) keep |= lane << (kLaneWidth * l);
        s.packed_keep.push_back(keep);
      }
    }
    shapes_->line_height = std::max(shapes_->line_height, s.ink_height);
    shapes_->list.push_back(std::move(s));
  }
}

GlyphSet::~GlyphSet() = default;
GlyphSet::GlyphSet(const GlyphSet& other) : shapes_(std::make_unique<Shapes>(*other.shapes_)) {}
GlyphSet& GlyphSet::operator=(const GlyphSet& other) {
  *shapes_ = *other.shapes_;
  return *this;
}
bool GlyphSet::empty() const { return shapes_->list.empty(); }

namespace {

using Shape = GlyphSet::Shapes::Shape;

// The region's ink as bit rows: bit x % 64 of word x / 64 is column x.
class InkMask {
 public:
  InkMask(const Bitmap& bitmap, Rect area, const ColorSpec& ink)
      : width_(area.width()), height_(area.height()), words_((area.width() + 63) / 64),
        bits_(static_cast<std::size_t>(words_) * area.height(), 0) {
    std::vector<std::uint64_t> one(static_cast<std::size_t>(words_));
    for (int y = 0; y < height_; ++y) {
      std::uint64_t* dst = row(y);
      for (const auto& range : ink.ranges) {
        mark_matching(bitmap.row(area.top + y) + area.left, width_, range.color, range.tolerance, one.data());
        for (int w = 0; w < words_; ++w) dst[w] |= one[static_cast<std::size_t>(w)];
      }
    }
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool row_has_ink(int y) const {
    const std::uint64_t* r = row(y);
    return std::any_of(r, r + words_, [](std::uint64_t w) { return w != 0; });
  }
  // Columns [from, from + count) of row y as the low bits; 0 outside the region.
  std::uint64_t window(int y, int from, int count) const {
    if (y < 0 || y >= height_ || from >= width_ || from + count <= 0) return 0;
    if (from < 0) return window(y, 0, count + from) << -from;
    const std::uint64_t* r = row(y);
    const int wi = from / 64, shift = from % 64;
    std::uint64_t v = r[wi] >> shift;
    if (shift && wi + 1 < words_) v |= r[wi + 1] << (64 - shift);
    return v & low_bits(count);
  }

 private:
  std::uint64_t* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * words_; }
  const std::uint64_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * words_; }
  int width_, height_, words_;
  std::vector<std::uint64_t> bits_;
};

// The region's rows seen from one start column: 64 columns from `from` per row.
// Built once per column and glyph left margin, then shared by every glyph and
// vertical offset tried there.
struct ColumnView {
  int from;
  std::vector<std::uint64_t> rows;
  std::vector<std::uint64_t> packed;  // packed[y]: rows y..y+3 as in Shape::packed
  std::uint64_t row(int y) const {
    return y < 0 || y >= static_cast<int>(rows.size()) ? 0 : rows[static_cast<std::size_t>(y)];
  }
};

const ColumnView& view_from(const InkMask& mask, std::vector<ColumnView>& views, int from) {
  for (const auto& v : views)
    if (v.from == from) return v;
  ColumnView v{from, std::vector<std::uint64_t>(static_cast<std::size_t>(mask.height())), {}};
  for (int y = 0; y < mask.height(); ++y) v.rows[static_cast<std::size_t>(y)] = mask.window(y, from, 64);
  v.packed.resize(v.rows.size());
  for (int y = 0; y < mask.height(); ++y) v.packed[static_cast<std::size_t>(y)] = pack4(v.rows, y);
  views.push_back(std::move(v));
  return views.back();
}

struct Placement {
  const Shape* shape = nullptr;
  int x = 0, y = 0;  // glyph box top-left in region coordinates
  int covered = -1;  // glyph ink bits lying on ink
  int agreeing = 0;
};

// Disagreeing bits of the shape with its top at gy, or allowed + 1 once that is exceeded.
[[gnu::always_inline]] inline int disagreements(const ColumnView& view, const Shape& s, int gy, int allowed) {
  int diff = 0;
  if (!s.packed.empty() && gy >= 0 && gy + s.height <= static_cast<int>(view.packed.size())) {
    for (std::size_t q = 0; q < s.packed.size(); ++q) {
      diff += std::popcount((view.packed[static_cast<std::size_t>(gy) + 4 * q] & s.packed_keep[q]) ^ s.packed[q]);
      if (diff > allowed) return allowed + 1;
    }
    return diff;
  }
  const std::uint64_t keep = low_bits(s.width);
  for (int r = 0; r < s.height; ++r) {
    diff += std::popcount((view.row(gy + r) & keep) ^ s.rows[static_cast<std::size_t>(r)]);
    if (diff > allowed) return allowed + 1;
  }
  return diff;
}

[[gnu::always_inline]] inline int coverage(const ColumnView& view, const Shape& s, int gy) {
  int covered = 0;
  for (int r = 0; r < s.height; ++r) covered += std::popcount(view.row(gy + r) & s.rows[static_cast<std::size_t>(r)]);
  return covered;
}

struct Line {
  int top, height;
};

// The best glyph whose ink starts at column x, with its ink top inside the line.
[[gnu::always_inline]] inline Placement best_at_any(const InkMask& mask, const std::vector<Shape>& shapes,
                                                    const std::vector<int>& allowed, int x, Line line) {
  Placement best;
  std::vector<ColumnView> views;
  views.reserve(4);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& s = shapes[i];
    const int area = s.width * s.height;
    const int gx = x - s.ink_left;
    const ColumnView& view = view_from(mask, views, gx);
    for (int top = line.top; top + s.ink_height <= line.top + line.height; ++top) {
      const int gy = top - s.ink_top;
      const int diff = disagreements(view, s, gy, allowed[i]);
      if (diff > allowed[i]) continue;
      const int covered = coverage(view, s, gy);
      const int agreeing = area - diff;
      // More ink explained wins; then the higher share of agreeing bits.
      const bool better =
          covered > best.covered ||
          (covered == best.covered && static_cast<long long>(agreeing) * best.shape->width * best.shape->height >
                                          static_cast<long long>(best.agreeing) * area);
      if (better) best = Placement{&s, gx, gy, covered, agreeing};
    }
  }
  return best;
}

// Bit counting dominates the reader. Where the processor has a bit-count
// instruction (every x86-64 of the last fifteen years; checked at run time, so
// an older one still works) the same code is compiled to use it.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
[[gnu::target("popcnt")]] Placement best_at_popcnt(const InkMask& mask, const std::vector<Shape>& shapes,
                                                    const std::vector<int>& allowed, int x, Line line) {
  return best_at_any(mask, shapes, allowed, x, line);
}
Placement best_at(const InkMask& mask, const std::vector<Shape>& shapes, const std::vector<int>& allowed, int x,
                  Line line) {
  static const bool has_popcnt = __builtin_cpu_supports("popcnt");
  return has_popcnt ? best_at_popcnt(mask, shapes, allowed, x, line) : best_at_any(mask, shapes, allowed, x, line);
}
#else
Placement best_at(const InkMask& mask, const std::vector<Shape>& shapes, const std::vector<int>& allowed, int x,
                  Line line) {
  return best_at_any(mask, shapes, allowed, x, line);
}
#endif

}  // namespace

std::vector<ReadGlyph> read_glyphs(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity,
                                   const GlyphSet& glyphs) {
  std::vector<ReadGlyph> out;
  const Rect area = clamp_region(region, bitmap.width(), bitmap.height());
  if (area.empty() || std::isnan(similarity) || ink.ranges.empty() || glyphs.empty()) return out;
  const auto& shapes = glyphs.shapes().list;
  const int line_height = glyphs.shapes().line_height;
  // Disagreeing bits each glyph may have and still reach the similarity.
  const double share = std::clamp(similarity, 0.0, 1.0);
  std::vector<int> allowed;
  allowed.reserve(shapes.size());
  for (const auto& s : shapes) {
    const int box = s.width * s.height;
    allowed.push_back(box - static_cast<int>(std::ceil(share * box - 1e-9)));
  }

  const InkMask mask(bitmap, area, ink);
  std::vector<std::uint64_t> columns(static_cast<std::size_t>(mask.width() + 63) / 64);
  int line_index = 0;
  for (int y = 0; y < mask.height();) {
    if (!mask.row_has_ink(y)) {
      ++y;
      continue;
    }
    const Line line{y, std::min(line_height, mask.height() - y)};
    // Columns of the line that hold ink, as one bit row.
    std::fill(columns.begin(), columns.end(), 0);
    for (int r = line.top; r < line.top + line.height; ++r)
      for (int w = 0; w * 64 < mask.width(); ++w) columns[static_cast<std::size_t>(w)] |= mask.window(r, w * 64, 64);
    auto next_ink_column = [&](int from) {
      for (int x = from; x < mask.width(); x = (x / 64 + 1) * 64) {
        const std::uint64_t rest = columns[static_cast<std::size_t>(x / 64)] >> (x % 64);
        if (rest) return x + std::countr_zero(rest);
      }
      return mask.width();
    };
    for (int x = next_ink_column(0); x < mask.width(); x = next_ink_column(x)) {
      const Placement p = best_at(mask, shapes, allowed, x, line);
      if (!p.shape) {
        ++x;
        continue;
      }
      const Shape& s = *p.shape;
      // A glyph's blank margin may reach past the region's edge, where the
      // reader takes the pixels for blank; the box is the part on the region,
      // so no reading reports a point off it.
      const Rect cell{area.left + p.x, area.top + p.y, area.left + p.x + s.width, area.top + p.y + s.height};
      out.push_back(ReadGlyph{s.character, intersection(cell, area), line_index});
      x += s.ink_width;
    }
    ++line_index;
    y = line.top + line_height;
  }
  return out;
}

std::vector<ReadGlyph> read_glyphs(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity,
                                   const Dictionary& dictionary) {
  return read_glyphs(bitmap, region, ink, similarity, GlyphSet(dictionary));
}

std::string ocr(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity, const GlyphSet& glyphs) {
  std::string text;
  for (const auto& g : read_glyphs(bitmap, region, ink, similarity, glyphs)) text += g.character;
  return text;
}

std::string ocr(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity,
                const Dictionary& dictionary) {
  return ocr(bitmap, region, ink, similarity, GlyphSet(dictionary));
}

std::optional<TextHit> find_text(const Bitmap& bitmap, Rect region, std::string_view strings, const ColorSpec& ink,
                                 double similarity, const GlyphSet& glyph_set) {
  const auto glyphs = read_glyphs(bitmap, region, ink, similarity, glyph_set);
  if (glyphs.empty()) return std::nullopt;
  int index = 0;
  for (std::size_t start = 0;; ++index) {
    const auto bar = strings.find('|', start);
    const std::string_view wanted = strings.substr(start, bar == std::string_view::npos ? bar : bar - start);
    if (!wanted.empty()) {
      // Runs of glyphs of one line, from each glyph on.
      for (std::size_t first = 0; first < glyphs.size(); ++first) {
        std::string_view rest = wanted;
        for (std::size_t g = first; g < glyphs.size() && glyphs[g].line == glyphs[first].line; ++g) {
          if (!rest.starts_with(glyphs[g].character)) break;
          rest.remove_prefix(glyphs[g].character.size());
          if (rest.empty()) return TextHit{index, glyphs[first].box.left, glyphs[first].box.top};
        }
      }
    }
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return std::nullopt;
}

std::optional<TextHit> find_text(const Bitmap& bitmap, Rect region, std::string_view strings, const ColorSpec& ink,
                                 double similarity, const Dictionary& dictionary) {
  return find_text(bitmap, region, strings, ink, similarity, GlyphSet(dictionary));
}

}  // namespace kethra::imaging
