#include "component/imaging/block_bounds.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "component/imaging/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kethra::imaging {
namespace {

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
      a.lo[at] = a.hi[at] = packed_bgr(s.color);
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
        const auto lo = channel_low(static_cast<std::uint8_t>(a.lo[i] >> (8 * k)), t[k]);
        const auto hi = channel_high(static_cast<std::uint8_t>(a.hi[i] >> (8 * k)), t[k]);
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

}  // namespace

const BlockRanges& BlockBounds::ranges() {
  thread_local BlockRanges ranges;  // each thread keeps the memory for its next search
  if (!made_) block_ranges(screen_, area_, kBlock, ranges);
  made_ = true;
  return ranges;
}

void BlockBounds::mark_candidates(const Template& tpl, ColorTolerance tol, int positions, int rows, int slack,
                                  std::size_t words, std::vector<std::uint64_t>& candidates) {
  const BlockRanges& blocks = ranges();
  const CellPlan plan(tpl, tol);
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
    visit_set_bits(open.data(), open.size(), false, [&](int kx) {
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

}  // namespace kethra::imaging
