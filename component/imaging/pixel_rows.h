#pragma once
// Row-wide pixel tests shared by the searches (internal to the imaging core).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/color.h"

namespace kethra::imaging {

// A pixel's B, G, R as one number (B in the low byte, alpha 0).
inline std::uint32_t packed_bgr(Pixel p) {
  return std::uint32_t{p.b} | std::uint32_t{p.g} << 8 | std::uint32_t{p.r} << 16;
}
// The lowest and highest channel value within tolerance t of c.
inline std::uint8_t channel_low(std::uint8_t c, std::uint8_t t) { return static_cast<std::uint8_t>(c > t ? c - t : 0); }
inline std::uint8_t channel_high(std::uint8_t c, std::uint8_t t) {
  return static_cast<std::uint8_t>(255 - c > t ? c + t : 255);
}

// Calls visit_one(i) for every set bit i of the row bits, in scan order.
template <typename Visit>
void visit_set_bits(const std::uint64_t* bits, std::size_t words, bool right_to_left, Visit visit_one) {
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

// Sets bit i of bits[i / 64] when row[i] lies within `tol` of `ref` (R, G, B
// only), clears it otherwise, for i in [0, count). bits holds (count + 63) / 64 words.
void mark_matching(const Pixel* row, int count, Pixel ref, ColorTolerance tol, std::uint64_t* bits);

}  // namespace kethra::imaging

namespace kethra::imaging {

// Per-byte minimum and maximum of the pixels of a picture's area in square blocks
// of `side` pixels laid from the area's top-left corner (blocks cut short at the
// right and bottom edges), as packed B, G, R, A bytes. One extra column and row of
// empty blocks (low all 0xFF, high all 0) pads the grid. The pair planes hold the
// range of the 2 x 2 blocks whose top-left block is at the same index (the pad
// column and row of them are unused).
struct BlockRanges {
  int columns = 0, rows = 0, side = 0;  // columns, rows include the pad
  std::vector<std::uint32_t> low, high;            // row-major, columns * rows
  std::vector<std::uint32_t> pair_low, pair_high;  // same layout
};
// Fills `out`, reusing its memory.
void block_ranges(const Bitmap& bitmap, Rect area, int side, BlockRanges& out);

// lo[i], hi[i] = the per-byte range joining [lo_a[i], hi_a[i]] and
// [lo_b[i], hi_b[i]], for i in [0, count); the outputs may be the inputs.
void join_ranges(const std::uint32_t* lo_a, const std::uint32_t* hi_a, const std::uint32_t* lo_b,
                 const std::uint32_t* hi_b, std::size_t count, std::uint32_t* lo, std::uint32_t* hi);

// credit[i] += amount where the window range at i cannot meet [lo, hi] in some
// channel, i.e. where low[i] > hi or high[i] < lo in any of B, G, R.
void credit_disjoint(const std::uint32_t* low, const std::uint32_t* high, int count, std::uint32_t lo,
                     std::uint32_t hi, std::int32_t amount, std::int32_t* credit);

}  // namespace kethra::imaging

namespace kethra::imaging {

// Sets bit i of bits[i / 64] when value[i] <= limit, for i in [0, count).
void mark_at_most(const std::int32_t* value, int count, std::int32_t limit, std::uint64_t* bits);

}  // namespace kethra::imaging
