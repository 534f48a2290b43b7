#pragma once
// Row-wide pixel tests shared by the searches (internal to the imaging core).
#include <cstdint>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/color.h"

namespace kethra::imaging {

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
