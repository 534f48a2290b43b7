#include "component/imaging/picture_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include "component/imaging/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Calls visit(i) for every set bit i of the row bits, in scan order.
template <typename Visit>
void visit(const std::uint64_t* bits, std::size_t words, bool right_to_left, Visit visit_one) {
  if (right_to_left) {
    for (std::size_t w = words; w-- > 0;)
      for (std::uint64_t rest = bits[w]; rest;) {
        const int b = 63 - std::countl_zero(rest);
        rest &= ~(std::uint64_t{1} << b);
        visit_one(static_cast<int>(w * 64) + b);
      }
  } else {
    for (std::size_t w = 0; w < words; ++w)
      for (std::uint64_t rest = bits[w]; rest; rest &= rest - 1) visit_one(static_cast<int>(w * 64) + std::countr_zero(rest));
  }
}

// ---------------------------------------------------------------------------
// Similarity below 1: bounding the mismatches by blocks.
//
// The search area is cut into blocks of kBlock x kBlock screen pixels, and the
// channel range of each block is taken once per search (BlockRanges). Seen from
// a position, the template's opaque pixels that fall into one block form a
// cell; when the block's range cannot meet the cell's colour range widened by
// the tolerance in some channel, every pixel of the cell mismatches. Positions
// whose ruled-out cells hold more pixels than the mismatch budget need no
// pixel test. This is a bound only, so every position it leaves is compared
// pixel by pixel and the hits are exactly those of the plain definition.
//
// Positions are handled in groups of kBlock x kBlock that share one block
// (position group (kx, ky) = positions kBlock*kx + px, kBlock*ky + py, phases px,
// py in [0, kBlock)):
// - coarse: the template's own kBlock-grid cells against the 2 x 2 blocks that
//   any position of the group puts each of them on, which rules out whole groups;
// - fine: in a group that is left, each position's own cells (cut by where the
//   block edges fall for its phase) against the one block each lies on;
// - the positions that are left are compared pixel by pixel, in scan order.

constexpr int kBlock = 8;

// Coarse cells tested across a whole row of groups before the rest go one by one.
constexpr std::size_t kRowCells = 4;

// Opaque pixels of a template square and the channel range a screen pixel must
// meet to match one of them.
struct Cell {
  int bx, by;            // block offset from the position's (or group's) block
  std::int32_t opaque;
  std::uint32_t lo, hi;  // packed B, G, R, A; alpha 0 and 255
  int spread;            // sum of hi - lo over B, G, R
};

// True when a block range [low, high] cannot meet [lo, hi] in one of B, G, R
// (the alpha bytes of lo and hi, 0 and 255, never count).
bool disjoint(std::uint32_t low, std::uint32_t high, std::uint32_t lo, std::uint32_t hi) {
#if defined(__SSE2__)
  const __m128i apart = _mm_or_si128(_mm_subs_epu8(_mm_cvtsi32_si128(static_cast<int>(low)), _mm_cvtsi32_si128(static_cast<int>(hi))),
                                     _mm_subs_epu8(_mm_cvtsi32_si128(static_cast<int>(lo)), _mm_cvtsi32_si128(static_cast<int>(high))));
  return _mm_cvtsi128_si32(apart) != 0;
#else
  for (int k = 0; k < 24; k += 8)
    if (((low >> k) & 0xFF) > ((hi >> k) & 0xFF) || ((high >> k) & 0xFF) < ((lo >> k) & 0xFF)) return true;
  return false;
#endif
}

// The opaque pixels of every kBlock x kBlock square of a template, for square
// corners (ox, oy) in [1 - kBlock, width) x [1 - kBlock, height): how many there
// are and their colour range widened by the tolerance.
class TemplateSquares {
 public:
  TemplateSquares(const Template& tpl, ColorTolerance tol)
      : columns_(tpl.width() + kBlock - 1), rows_(tpl.height() + kBlock - 1) {
    static_assert(kBlock == 8, "the squares are made in three doubling steps");
    // Planes on a grid padded by kBlock - 1 empty columns and rows on the right
    // and bottom: per entry the count and the packed B, G, R, A minimum and
    // maximum; empty entries have 0xFF bytes as minimum, 0 as maximum.
    const std::size_t size = static_cast<std::size_t>(columns_) * rows_;
    Planes a(size), b(size);
    for (const auto& s : tpl.samples()) {
      const std::size_t at = static_cast<std::size_t>(s.dy) * columns_ + s.dx;
      a.n[at] = 1;
      a.lo[at] = a.hi[at] = key(s.color);
    }
    // Doubling: after the steps of reach 1, 2, 4 along the rows, entry (c, r)
    // holds columns c - 7 .. c; then the same down the columns.
    for (int reach : {1, 2, 4}) {
      for (int r = 0; r < rows_; ++r) {
        const std::size_t row = static_cast<std::size_t>(r) * columns_;
        b.copy(a, row, reach);
        b.fold(a, row + reach, row, static_cast<std::size_t>(columns_ - reach));
      }
      std::swap(a, b);
    }
    for (int reach : {1, 2, 4}) {
      const std::size_t shift = static_cast<std::size_t>(reach) * columns_;
      b.copy(a, 0, shift);
      b.fold(a, shift, 0, size - shift);
      std::swap(a, b);
    }
    const std::uint8_t t[3] = {tol.b, tol.g, tol.r};
    squares_.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
      Square& sq = squares_[i];
      sq.opaque = a.n[i];
      sq.lo = 0, sq.hi = 0xFF000000u, sq.spread = 0;
      for (int k = 0; k < 3; ++k) {
        const auto lo = lower(static_cast<std::uint8_t>(a.lo[i] >> (8 * k)), t[k]);
        const auto hi = upper(static_cast<std::uint8_t>(a.hi[i] >> (8 * k)), t[k]);
        sq.lo |= std::uint32_t{lo} << (8 * k);
        sq.hi |= std::uint32_t{hi} << (8 * k);
        sq.spread += hi - lo;
      }
    }
  }

  // The cell of the square at (ox, oy) lying on block offset (bx, by); nullopt
  // when the square holds no opaque pixel.
  std::optional<Cell> cell(int ox, int oy, int bx, int by) const {
    const Square& sq = squares_[static_cast<std::size_t>(oy + kBlock - 1) * columns_ + (ox + kBlock - 1)];
    if (sq.opaque == 0) return std::nullopt;
    return Cell{bx, by, sq.opaque, sq.lo, sq.hi, sq.spread};
  }

 private:
  struct Planes {
    std::vector<std::int32_t> n;
    std::vector<std::uint32_t> lo, hi;
    explicit Planes(std::size_t size) : n(size, 0), lo(size, 0xFFFFFFFFu), hi(size, 0) {}
    // Entries [at, at + count) from `from`.
    void copy(const Planes& from, std::size_t at, std::size_t count) {
      std::copy_n(from.n.begin() + at, count, n.begin() + at);
      std::copy_n(from.lo.begin() + at, count, lo.begin() + at);
      std::copy_n(from.hi.begin() + at, count, hi.begin() + at);
    }
    // Entries [at, at + count) = from's same entries joined with from's entries
    // [back, back + count).
    void fold(const Planes& from, std::size_t at, std::size_t back, std::size_t count) {
      const std::int32_t* fn = from.n.data();
      std::int32_t* out = n.data();
      for (std::size_t i = 0; i < count; ++i) out[at + i] = fn[at + i] + fn[back + i];
      join_ranges(from.lo.data() + at, from.hi.data() + at, from.lo.data() + back, from.hi.data() + back, count,
                  lo.data() + at, hi.data() + at);
    }
  };
  struct Square {
    std::int32_t opaque;
    std::uint32_t lo, hi;
    int spread;
  };
  int columns_, rows_;
  std::vector<Square> squares_;
};

// The template's cells seen from a group (coarse) and from each phase (fine),
// each list with the narrow ranges first (the most often ruled out), the fuller
// first among equals (each one ruled out counts for more).
class CellPlan {
 public:
  CellPlan(const Template& tpl, ColorTolerance tol) : fine_(kBlock * kBlock) {
    const TemplateSquares squares(tpl, tol);
    // A position of phase (px, py) puts template pixel (dx, dy) on block offset
    // ((px + dx) / kBlock, (py + dy) / kBlock): its cells are the squares at
    // (kBlock * i - px, kBlock * j - py). Every square belongs to one phase, so
    // all squares are ordered once (two stable counting passes: fuller first,
    // then narrower first) and dealt out to their phases in that order.
    std::vector<Entry> all;
    for (int oy = 1 - kBlock; oy < tpl.height(); ++oy)
      for (int ox = 1 - kBlock; ox < tpl.width(); ++ox) {
        const int px = (kBlock - (ox + kBlock) % kBlock) % kBlock, py = (kBlock - (oy + kBlock) % kBlock) % kBlock;
        if (auto c = squares.cell(ox, oy, (ox + px) / kBlock, (oy + py) / kBlock))
          all.push_back(Entry{py * kBlock + px, *c});
      }
    const auto by_fill = stable_counting_sort(all, kBlock * kBlock + 1,
                                              [](const Entry& e) { return kBlock * kBlock - e.cell.opaque; });
    for (const Entry& e : stable_counting_sort(by_fill, 3 * 256, [](const Entry& e) { return e.cell.spread; }))
      fine_[static_cast<std::size_t>(e.phase)].push_back(e.cell);
  }

  // Phase (0, 0) holds the template's own grid of squares; as coarse cells,
  // their bx, by name the top-left of the 2 x 2 blocks a group puts them on.
  const std::vector<Cell>& coarse() const { return fine_[0]; }
  const std::vector<Cell>& fine(int px, int py) const { return fine_[static_cast<std::size_t>(py) * kBlock + px]; }

 private:
  struct Entry {
    int phase;
    Cell cell;
  };
  template <typename Key>
  static std::vector<Entry> stable_counting_sort(const std::vector<Entry>& in, int keys, Key key) {
    std::vector<std::size_t> start(static_cast<std::size_t>(keys) + 1, 0);
    for (const Entry& e : in) ++start[static_cast<std::size_t>(key(e)) + 1];
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<Entry> out(in.size());
    for (const Entry& e : in) out[start[static_cast<std::size_t>(key(e))]++] = e;
    return out;
  }

  std::vector<std::vector<Cell>> fine_;  // by phase py * kBlock + px
};

// The block ranges of the search area, made on first use and shared by the
// templates of one search. Each thread keeps their memory for its next search.
class LazyBlocks {
 public:
  LazyBlocks(const Bitmap& screen, Rect area) : screen_(screen), area_(area) {}
  const BlockRanges& get() {
    thread_local BlockRanges ranges;
    if (!made_) block_ranges(screen_, area_, kBlock, ranges);
    made_ = true;
    return ranges;
  }

 private:
  const Bitmap& screen_;
  Rect area_;
  bool made_ = false;
};

// Marks the positions (area-relative, `positions` x `rows` of them) that the
// block bounds leave for a pixel test, one row of `words` words per position row.
void mark_candidates(const BlockRanges& blocks, const CellPlan& plan, int positions, int rows, int slack,
                     std::size_t words, std::vector<std::uint64_t>& candidates) {
  candidates.assign(words * static_cast<std::size_t>(rows), 0);
  const int groups_x = (positions + kBlock - 1) / kBlock, groups_y = (rows + kBlock - 1) / kBlock;
  const std::size_t stride = static_cast<std::size_t>(blocks.columns);
  const std::size_t wide = std::min(plan.coarse().size(), kRowCells);
  std::vector<std::int32_t> credit(static_cast<std::size_t>(groups_x));
  std::vector<std::uint64_t> open(static_cast<std::size_t>(groups_x + 63) / 64);

  for (int ky = 0; ky < groups_y; ++ky) {
    // Coarse: the first cells across the whole row of groups, the rest one by one.
    std::fill(credit.begin(), credit.end(), 0);
    for (std::size_t n = 0; n < wide; ++n) {
      const Cell& c = plan.coarse()[n];
      const std::size_t at = static_cast<std::size_t>(ky + c.by) * stride + c.bx;
      credit_disjoint(blocks.pair_low.data() + at, blocks.pair_high.data() + at, groups_x, c.lo, c.hi, c.opaque,
                      credit.data());
    }
    mark_at_most(credit.data(), groups_x, slack, open.data());
    visit(open.data(), open.size(), false, [&](int kx) {
      std::int32_t ruled_out = credit[static_cast<std::size_t>(kx)];
      for (std::size_t n = wide; n < plan.coarse().size() && ruled_out <= slack; ++n) {
        const Cell& c = plan.coarse()[n];
        const std::size_t at = static_cast<std::size_t>(ky + c.by) * stride + (kx + c.bx);
        if (disjoint(blocks.pair_low[at], blocks.pair_high[at], c.lo, c.hi)) ruled_out += c.opaque;
      }
      if (ruled_out > slack) return;
      // Fine: each position of the group through the cells of its phase.
      for (int py = 0; py < kBlock && ky * kBlock + py < rows; ++py)
        for (int px = 0; px < kBlock && kx * kBlock + px < positions; ++px) {
          std::int32_t out = 0;
          for (const Cell& c : plan.fine(px, py)) {
            const std::size_t at = static_cast<std::size_t>(ky + c.by) * stride + (kx + c.bx);
            if (disjoint(blocks.low[at], blocks.high[at], c.lo, c.hi) && (out += c.opaque) > slack) break;
          }
          if (out > slack) continue;
          const int x = kx * kBlock + px, y = ky * kBlock + py;
          candidates[static_cast<std::size_t>(y) * words + static_cast<std::size_t>(x / 64)] |= std::uint64_t{1} << (x % 64);
        }
    });
  }
}

// Searches one template; appends its hits in scan order.
void search_one(const Bitmap& screen, Rect area, const Template& tpl, int index, const SearchParams& params,
                LazyBlocks& lazy_blocks, std::vector<Hit>& hits) {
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
  const int positions = x_last - x_first + 1, rows = y_last - y_first + 1;
  const std::size_t words = static_cast<std::size_t>(positions + 63) / 64;
  // Candidate bits: one row for the exact search, every row otherwise (kept by
  // the thread, as they reach a hundred kilobytes for a full window).
  thread_local std::vector<std::uint64_t> candidates;
  if (slack == 0) {
    candidates.resize(words);
  } else {
    const CellPlan plan(tpl, tol);
    mark_candidates(lazy_blocks.get(), plan, positions, rows, slack, words, candidates);
  }
  const Template::Sample& lead = tpl.samples().front();

  for (int step = 0; step < rows; ++step) {
    const int y = order.bottom_to_top ? y_last - step : y_first + step;
    auto take = [&](int x) {
      if (grid.keep(x, y)) hits.push_back(Hit{index, x, y});
    };
    if (slack == 0) {
      // Every pixel must match: the lead pixel alone rules out most positions,
      // a whole row of them at a time.
      mark_matching(screen.row(y + lead.dy) + x_first + lead.dx, positions, lead.color, tol, candidates.data());
      visit(candidates.data(), words, order.right_to_left, [&](int at) {
        if (matches_at(x_first + at, y, 1, 0)) take(x_first + at);
      });
    } else {
      visit(candidates.data() + static_cast<std::size_t>(y - y_first) * words, words, order.right_to_left,
            [&](int at) {
              if (matches_at(x_first + at, y, 0, 0)) take(x_first + at);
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
  LazyBlocks blocks(screen, area);
  for (std::size_t i = 0; i < templates.size(); ++i)
    if (templates[i]) search_one(screen, area, *templates[i], static_cast<int>(i), params, blocks, hits);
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
