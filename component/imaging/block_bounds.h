#pragma once
// The picture search's speed-up for similarities below 1: bounding the
// mismatches by blocks (internal to the imaging core).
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

#include <cstddef>
#include <cstdint>
#include <vector>

#include "component/imaging/picture_search.h"
#include "component/imaging/pixel_rows.h"

namespace kethra::imaging {

// The block ranges of one search area, made on first use and shared by the
// templates of one search.
class BlockBounds {
 public:
  BlockBounds(const Bitmap& screen, Rect area) : screen_(screen), area_(area) {}

  // Marks the positions of `tpl` (area-relative, `positions` x `rows` of them)
  // that can still match with at most `slack` mismatching pixels: one row of
  // `words` words per position row, bit x of a row for position x.
  void mark_candidates(const Template& tpl, ColorTolerance tol, int positions, int rows, int slack,
                       std::size_t words, std::vector<std::uint64_t>& candidates);

 private:
  const BlockRanges& ranges();
  const Bitmap& screen_;
  Rect area_;
  bool made_ = false;
};

}  // namespace kethra::imaging
