#include "component/imaging/picture_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include "component/imaging/pixel_rows.h"

namespace kethra::imaging {

ScanOrder scan_order(int direction) {
  switch (direction) {
    case 1: return {false, true};
    case 2: return {true, false};
    case 3: return {true, true};
    default: return {false, false};
  }
}

Rect clamp_region(Rect region, int width, int height) {
  Rect r{std::max(region.left, 0), std::max(region.top, 0), std::min(region.right, width),
         std::min(region.bottom, height)};
  if (r.empty()) return Rect{};
  return r;
}

namespace {

std::uint32_t key(Pixel p) { return std::uint32_t{p.b} | std::uint32_t{p.g} << 8 | std::uint32_t{p.r} << 16; }

// The order in which opaque pixels are compared. The first one decides most
// misses on its own, so it is the template's rarest colour (ties: the one
// farthest from the average colour), which is the least likely to be found on
// an unrelated screen. The rest follow in a spread-out order, so that a run of
// similar neighbours does not delay the rejection of a near miss.
std::vector<Template::Sample> order_samples(std::vector<Template::Sample> opaque) {
  if (opaque.size() < 2) return opaque;
  std::unordered_map<std::uint32_t, int> count;
  long sum_r = 0, sum_g = 0, sum_b = 0;
  for (const auto& s : opaque) {
    ++count[key(s.color)];
    sum_r += s.color.r, sum_g += s.color.g, sum_b += s.color.b;
  }
  const long n = static_cast<long>(opaque.size());
  auto distance = [&](Pixel c) {
    return std::labs(c.r * n - sum_r) + std::labs(c.g * n - sum_g) + std::labs(c.b * n - sum_b);
  };
  std::size_t first = 0;
  for (std::size_t i = 1; i < opaque.size(); ++i) {
    const int ci = count[key(opaque[i].color)], cf = count[key(opaque[first].color)];
    if (ci < cf || (ci == cf && distance(opaque[i].color) > distance(opaque[first].color))) first = i;
  }
  std::vector<Template::Sample> ordered;
  ordered.reserve(opaque.size());
  ordered.push_back(opaque[first]);
  // A stride coprime to the count visits every index once.
  std::size_t stride = std::max<std::size_t>(1, static_cast<std::size_t>(opaque.size() * 0.618));
  while (std::gcd(stride, opaque.size()) != 1) ++stride;
  for (std::size_t i = 0, at = first; i < opaque.size(); ++i) {
    at = (at + stride) % opaque.size();
    if (at != first) ordered.push_back(opaque[at]);
  }
  return ordered;
}

// Per-call form of a sample: the channel bounds its tolerance allows.
struct Bound {
  int offset;  // dy * screen width + dx
  std::uint8_t lo_b, lo_g, lo_r, hi_b, hi_g, hi_r;
  bool accepts(Pixel p) const {
    return p.b >= lo_b && p.b <= hi_b && p.g >= lo_g && p.g <= hi_g && p.r >= lo_r && p.r <= hi_r;
  }
};

std::uint8_t lower(std::uint8_t c, std::uint8_t t) { return static_cast<std::uint8_t>(c > t ? c - t : 0); }
std::uint8_t upper(std::uint8_t c, std::uint8_t t) { return static_cast<std::uint8_t>(255 - c > t ? c + t : 255); }

// Largest number of mismatching opaque pixels that still reaches the similarity.
int allowed_mismatches(int opaque, double similarity) {
  const double s = std::clamp(similarity, 0.0, 1.0);
  const double needed = std::ceil(s * opaque - 1e-9);
  return opaque - static_cast<int>(std::clamp(needed, 0.0, static_cast<double>(opaque)));
}

// Kept hits of one template in buckets of the template's size: two kept hits
// never overlap, so a bucket holds at most one top-left corner, and a new hit
// can only overlap hits in the 3x3 buckets around its own.
class HitGrid {
 public:
  HitGrid(Rect area, int tw, int th)
      : area_(area), tw_(tw), th_(th), cols_(area.width() / tw + 1), rows_(area.height() / th + 1),
        cells_(static_cast<std::size_t>(cols_) * rows_, kEmpty) {}

  // Keeps the hit unless it overlaps a kept one.
  bool keep(int x, int y) {
    const int cx = (x - area_.left) / tw_, cy = (y - area_.top) / th_;
    for (int gy = std::max(cy - 1, 0); gy <= std::min(cy + 1, rows_ - 1); ++gy)
      for (int gx = std::max(cx - 1, 0); gx <= std::min(cx + 1, cols_ - 1); ++gx) {
        const auto packed = cells_[static_cast<std::size_t>(gy) * cols_ + gx];
        if (packed == kEmpty) continue;
        const int hx = static_cast<int>(packed >> 32), hy = static_cast<int>(packed & 0xFFFFFFFF);
        if (std::abs(hx - x) < tw_ && std::abs(hy - y) < th_) return false;
      }
    cells_[static_cast<std::size_t>(cy) * cols_ + cx] =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
    return true;
  }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
  Rect area_;
  int tw_, th_, cols_, rows_;
  std::vector<std::uint64_t> cells_;
};

// Side of the template cells that bound mismatches for a similarity below 1.
constexpr int kCellSide = 8;

// One cell of a template: its opaque pixels and the channel range that a screen
// pixel must meet to match any of them.
struct Cell {
  int dx, dy;
  std::int32_t opaque;
  std::uint32_t lo, hi;  // packed B, G, R, A; alpha 0 and 255
};

// Cells tested across a whole row of positions before the rest go one by one.
constexpr std::size_t kRowCells = 3;

// True when a window range [low, high] cannot meet [lo, hi] in one of B, G, R.
bool disjoint(std::uint32_t low, std::uint32_t high, std::uint32_t lo, std::uint32_t hi) {
  for (int k = 0; k < 24; k += 8)
    if (((low >> k) & 0xFF) > ((hi >> k) & 0xFF) || ((high >> k) & 0xFF) < ((lo >> k) & 0xFF)) return true;
  return false;
}

std::vector<Cell> cells_of(const Template& tpl, ColorTolerance tol) {
  std::vector<Cell> cells;
  const int cols = (tpl.width() + kCellSide - 1) / kCellSide, rows = (tpl.height() + kCellSide - 1) / kCellSide;
  struct Span {
    int n = 0;
    std::uint8_t lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  };
  std::vector<Span> spans(static_cast<std::size_t>(cols) * rows);
  for (const auto& s : tpl.samples()) {
    Span& c = spans[static_cast<std::size_t>(s.dy / kCellSide) * cols + s.dx / kCellSide];
    const std::uint8_t v[3] = {s.color.b, s.color.g, s.color.r};
    ++c.n;
    for (int k = 0; k < 3; ++k) c.lo[k] = std::min(c.lo[k], v[k]), c.hi[k] = std::max(c.hi[k], v[k]);
  }
  const std::uint8_t t[3] = {tol.b, tol.g, tol.r};
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx) {
      const Span& c = spans[static_cast<std::size_t>(cy) * cols + cx];
      if (c.n == 0) continue;
      std::uint32_t lo = 0, hi = 0xFF000000u;
      for (int k = 0; k < 3; ++k) {
        lo |= std::uint32_t{lower(c.lo[k], t[k])} << (8 * k);
        hi |= std::uint32_t{upper(c.hi[k], t[k])} << (8 * k);
      }
      cells.push_back(Cell{cx * kCellSide, cy * kCellSide, c.n, lo, hi});
    }
  // Cells of one colour first (a narrow range is the most often missed), the
  // fuller first among equals (each one ruled out counts for more).
  auto spread = [](const Cell& c) {
    int sum = 0;
    for (int k = 0; k < 24; k += 8) sum += static_cast<int>((c.hi >> k) & 0xFF) - static_cast<int>((c.lo >> k) & 0xFF);
    return sum;
  };
  std::stable_sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
    return spread(a) != spread(b) ? spread(a) < spread(b) : a.opaque > b.opaque;
  });
  return cells;
}

// The window ranges of the search area, made on first use and shared by the
// templates of one search. The planes are a few megabytes for a full window, so
// each thread keeps its memory for the next search rather than paging it in anew.
class LazyRanges {
 public:
  LazyRanges(const Bitmap& screen, Rect area) : screen_(screen), area_(area) {}
  const WindowRanges& get() {
    thread_local WindowRanges ranges;
    if (!made_) window_ranges(screen_, area_, kCellSide, ranges);
    made_ = true;
    return ranges;
  }

 private:
  const Bitmap& screen_;
  Rect area_;
  bool made_ = false;
};

// Calls visit(i) for every set bit i of the row bits, in scan order.
template <typename Visit>
void visit(const std::vector<std::uint64_t>& bits, bool right_to_left, Visit visit_one) {
  if (right_to_left) {
    for (std::size_t w = bits.size(); w-- > 0;)
      for (std::uint64_t rest = bits[w]; rest;) {
        const int b = 63 - std::countl_zero(rest);
        rest &= ~(std::uint64_t{1} << b);
        visit_one(static_cast<int>(w * 64) + b);
      }
  } else {
    for (std::size_t w = 0; w < bits.size(); ++w)
      for (std::uint64_t rest = bits[w]; rest; rest &= rest - 1) visit_one(static_cast<int>(w * 64) + std::countr_zero(rest));
  }
}

// Searches one template; appends its hits in scan order.
void search_one(const Bitmap& screen, Rect area, const Template& tpl, int index, const SearchParams& params,
                LazyRanges& lazy_ranges, std::vector<Hit>& hits) {
  const int tw = tpl.width(), th = tpl.height();
  if (tpl.empty() || area.width() < tw || area.height() < th) return;
  const int x_first = area.left, x_last = area.right - tw;
  const int y_first = area.top, y_last = area.bottom - th;
  const int n = tpl.opaque_count();
  const int slack = allowed_mismatches(n, params.similarity);
  const int stride = screen.width();
  const ColorTolerance tol = params.tolerance;

  std::vector<Bound> bounds;
  bounds.reserve(tpl.samples().size());
  for (const auto& s : tpl.samples())
    bounds.push_back(Bound{s.dy * stride + s.dx, lower(s.color.b, tol.b), lower(s.color.g, tol.g),
                           lower(s.color.r, tol.r), upper(s.color.b, tol.b), upper(s.color.g, tol.g),
                           upper(s.color.r, tol.r)});
  const Pixel* base = screen.pixels().data();

  // Counts mismatches from sample `from` on; stops once they exceed the slack.
  auto matches_at = [&](int x, int y, std::size_t from, int mismatches) {
    const Pixel* origin = base + static_cast<std::ptrdiff_t>(y) * stride + x;
    for (std::size_t i = from; i < bounds.size(); ++i)
      if (!bounds[i].accepts(origin[bounds[i].offset]) && ++mismatches > slack) return false;
    return true;
  };

  const ScanOrder order = scan_order(params.direction);
  HitGrid grid(area, tw, th);
  const int positions = x_last - x_first + 1;
  std::vector<std::uint64_t> candidates(static_cast<std::size_t>(positions + 63) / 64);
  const Template::Sample& lead = tpl.samples().front();
  std::vector<Cell> cells;
  std::vector<std::int32_t> credit;
  const WindowRanges* ranges = nullptr;
  if (slack > 0) {
    cells = cells_of(tpl, tol);
    credit.resize(static_cast<std::size_t>(positions));
    ranges = &lazy_ranges.get();
  }

  for (int step = 0, rows = y_last - y_first + 1; step < rows; ++step) {
    const int y = order.bottom_to_top ? y_last - step : y_first + step;
    auto take = [&](int x) {
      if (grid.keep(x, y)) hits.push_back(Hit{index, x, y});
    };
    if (slack == 0) {
      // Every pixel must match: the lead pixel alone rules out most positions,
      // a whole row of them at a time.
      mark_matching(screen.row(y + lead.dy) + x_first + lead.dx, positions, lead.color, tol, candidates.data());
      visit(candidates, order.right_to_left, [&](int at) {
        if (matches_at(x_first + at, y, 1, 0)) take(x_first + at);
      });
    } else {
      // Some pixels may differ. A cell whose screen window lies wholly outside
      // the cell's colour range mismatches in every opaque pixel; positions
      // whose ruled-out cells already exceed the slack need no pixel test.
      // The first cells go over the whole row at once; the few positions they
      // leave are taken one by one through the other cells.
      std::fill(credit.begin(), credit.end(), 0);
      const std::size_t wide = std::min(cells.size(), kRowCells);
      for (std::size_t j = 0; j < wide; ++j) {
        const Cell& c = cells[j];
        const std::size_t at = static_cast<std::size_t>(y - area.top + c.dy) * ranges->width + (x_first - area.left + c.dx);
        credit_disjoint(ranges->low.data() + at, ranges->high.data() + at, positions, c.lo, c.hi, c.opaque,
                        credit.data());
      }
      mark_at_most(credit.data(), positions, slack, candidates.data());
      visit(candidates, order.right_to_left, [&](int at) {
        std::int32_t ruled_out = credit[static_cast<std::size_t>(at)];
        for (std::size_t j = wide; j < cells.size() && ruled_out <= slack; ++j) {
          const Cell& c = cells[j];
          const std::size_t k =
              static_cast<std::size_t>(y - area.top + c.dy) * ranges->width + (x_first - area.left + c.dx + at);
          if (disjoint(ranges->low[k], ranges->high[k], c.lo, c.hi)) ruled_out += c.opaque;
        }
        if (ruled_out <= slack && matches_at(x_first + at, y, 0, 0)) take(x_first + at);
      });
    }
  }
}

}  // namespace

Template::Template(Bitmap image) : image_(std::move(image)) {
  if (image_.empty()) return;
  const int w = image_.width(), h = image_.height();
  const Pixel corner = image_.at(0, 0);
  const bool corners_equal = key(image_.at(w - 1, 0)) == key(corner) && key(image_.at(0, h - 1)) == key(corner) &&
                             key(image_.at(w - 1, h - 1)) == key(corner);
  std::vector<Sample> opaque;
  opaque.reserve(image_.pixels().size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!corners_equal || key(image_.at(x, y)) != key(corner)) opaque.push_back(Sample{x, y, image_.at(x, y)});
  if (corners_equal && !opaque.empty()) {
    has_transparency_ = true;
    transparent_ = corner;
  } else if (corners_equal) {  // one colour only: nothing would be left to compare
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) opaque.push_back(Sample{x, y, image_.at(x, y)});
  }
  samples_ = order_samples(std::move(opaque));
}

std::vector<Hit> find_pictures(const Bitmap& screen, Rect region, std::span<const Template* const> templates,
                               const SearchParams& params) {
  std::vector<Hit> hits;
  if (std::isnan(params.similarity)) return hits;
  const Rect area = clamp_region(region, screen.width(), screen.height());
  if (area.empty()) return hits;
  LazyRanges ranges(screen, area);
  for (std::size_t i = 0; i < templates.size(); ++i)
    if (templates[i]) search_one(screen, area, *templates[i], static_cast<int>(i), params, ranges, hits);
  return hits;
}

std::optional<Hit> find_first_picture(const Bitmap& screen, Rect region, std::span<const Template* const> templates,
                                      const SearchParams& params) {
  // Template by template, so a later template is not searched once one is found.
  for (std::size_t i = 0; i < templates.size(); ++i) {
    if (!templates[i]) continue;
    const Template* one[] = {templates[i]};
    auto hits = find_pictures(screen, region, one, params);
    if (!hits.empty()) return Hit{static_cast<int>(i), hits.front().x, hits.front().y};
  }
  return std::nullopt;
}

std::string format_hits(std::span<const Hit> hits) {
  std::string out;
  for (const auto& h : hits) {
    if (!out.empty()) out += '|';
    out += std::to_string(h.template_index);
    out += ',';
    out += std::to_string(h.x);
    out += ',';
    out += std::to_string(h.y);
  }
  return out;
}

}  // namespace kethra::imaging
