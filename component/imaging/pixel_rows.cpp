#include "component/imaging/pixel_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kethra::imaging {
namespace {

std::uint32_t pack(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
  return std::uint32_t{b} | std::uint32_t{g} << 8 | std::uint32_t{r} << 16 | std::uint32_t{a} << 24;
}

}  // namespace

void mark_matching(const Pixel* row, int count, Pixel ref, ColorTolerance tol, std::uint64_t* bits) {
  const int words = (count + 63) / 64;
  std::memset(bits, 0, static_cast<std::size_t>(words) * sizeof(std::uint64_t));
  int i = 0;
#if defined(__SSE2__)
  static_assert(sizeof(Pixel) == 4);
  // Per byte |pixel - ref| saturated minus the tolerance is zero where the
  // channel is close enough; the alpha byte's tolerance is 255, so it never counts.
  const __m128i want = _mm_set1_epi32(static_cast<int>(pack(ref.b, ref.g, ref.r, 0)));
  const __m128i slack = _mm_set1_epi32(static_cast<int>(pack(tol.b, tol.g, tol.r, 255)));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16) {
    unsigned mask = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i + 4 * k));
      const __m128i diff = _mm_or_si128(_mm_subs_epu8(v, want), _mm_subs_epu8(want, v));
      const __m128i over = _mm_subs_epu8(diff, slack);
      const __m128i ok = _mm_cmpeq_epi32(over, zero);
      mask |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(ok))) << (4 * k);
    }
    bits[i / 64] |= static_cast<std::uint64_t>(mask) << (i % 64);
  }
#endif
  for (; i < count; ++i)
    if (within(row[i], ref, tol)) bits[i / 64] |= std::uint64_t{1} << (i % 64);
}

}  // namespace kethra::imaging

namespace kethra::imaging {
namespace {

// Per-byte minimum and maximum of packed pixels.
std::uint32_t byte_min(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) out |= std::min((a >> k) & 0xFF, (b >> k) & 0xFF) << k;
  return out;
}
std::uint32_t byte_max(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int k = 0; k < 32; k += 8) out |= std::max((a >> k) & 0xFF, (b >> k) & 0xFF) << k;
  return out;
}

// Per-byte range of each column of `count` rows of `width` packed pixels (rows
// `stride` pixels apart) into lo[0, width) and hi[0, width).
void fold_rows(const std::uint32_t* top, std::size_t stride, int count, int width, std::uint32_t* lo,
               std::uint32_t* hi) {
  int i = 0;
#if defined(__SSE2__)
  // Four columns at a time, all rows folded in registers.
  for (; i + 4 <= width; i += 4) {
    __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + i)), h = l;
    for (int r = 1; r < count; ++r) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + r * stride + i));
      l = _mm_min_epu8(l, v);
      h = _mm_max_epu8(h, v);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo + i), l);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hi + i), h);
  }
#endif
  for (; i < width; ++i) {
    lo[i] = hi[i] = top[i];
    for (int r = 1; r < count; ++r) lo[i] = byte_min(lo[i], top[r * stride + i]), hi[i] = byte_max(hi[i], top[r * stride + i]);
  }
}

// The per-byte range of `count` (at least 1) packed pixel ranges.
void fold_run(const std::uint32_t* lo_run, const std::uint32_t* hi_run, int count, std::uint32_t* lo,
              std::uint32_t* hi) {
  int i = 1;
  std::uint32_t l = lo_run[0], h = hi_run[0];
#if defined(__SSE2__)
  if (count >= 4) {
    __m128i vl = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo_run));
    __m128i vh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi_run));
    for (i = 4; i + 4 <= count; i += 4) {
      vl = _mm_min_epu8(vl, _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo_run + i)));
      vh = _mm_max_epu8(vh, _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi_run + i)));
    }
    // Fold the four lanes into one.
    vl = _mm_min_epu8(vl, _mm_shuffle_epi32(vl, _MM_SHUFFLE(1, 0, 3, 2)));
    vh = _mm_max_epu8(vh, _mm_shuffle_epi32(vh, _MM_SHUFFLE(1, 0, 3, 2)));
    vl = _mm_min_epu8(vl, _mm_shuffle_epi32(vl, _MM_SHUFFLE(2, 3, 0, 1)));
    vh = _mm_max_epu8(vh, _mm_shuffle_epi32(vh, _MM_SHUFFLE(2, 3, 0, 1)));
    l = static_cast<std::uint32_t>(_mm_cvtsi128_si32(vl));
    h = static_cast<std::uint32_t>(_mm_cvtsi128_si32(vh));
  }
#endif
  for (; i < count; ++i) l = byte_min(l, lo_run[i]), h = byte_max(h, hi_run[i]);
  *lo = l;
  *hi = h;
}

// out[i] = per-byte op of a[i], a[i + 1], b[i], b[i + 1], for i in [0, count).
void pair_row(const std::uint32_t* a, const std::uint32_t* b, int count, std::uint32_t* out, bool minimum) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= count; i += 4) {
    auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i v0 = load(a + i), v1 = load(a + i + 1), v2 = load(b + i), v3 = load(b + i + 1);
    const __m128i r = minimum ? _mm_min_epu8(_mm_min_epu8(v0, v1), _mm_min_epu8(v2, v3))
                              : _mm_max_epu8(_mm_max_epu8(v0, v1), _mm_max_epu8(v2, v3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), r);
  }
#endif
  for (; i < count; ++i)
    out[i] = minimum ? byte_min(byte_min(a[i], a[i + 1]), byte_min(b[i], b[i + 1]))
                     : byte_max(byte_max(a[i], a[i + 1]), byte_max(b[i], b[i + 1]));
}

}  // namespace

void block_ranges(const Bitmap& bitmap, Rect area, int side, BlockRanges& out) {
  static_assert(sizeof(Pixel) == 4);
  const int width = area.width(), height = area.height();
  out.side = side;
  out.columns = (width + side - 1) / side + 1;
  out.rows = (height + side - 1) / side + 1;
  const std::size_t size = static_cast<std::size_t>(out.columns) * out.rows;
  out.low.assign(size, 0xFFFFFFFFu);
  out.high.assign(size, 0);
  // Each band of `side` rows is folded down its columns into one row of
  // per-column ranges, which is then folded along each block's run of columns.
  std::vector<std::uint32_t> lo_row(static_cast<std::size_t>(width)), hi_row(static_cast<std::size_t>(width));
  for (int by = 0; by * side < height; ++by) {
    fold_rows(reinterpret_cast<const std::uint32_t*>(bitmap.row(area.top + by * side) + area.left),
              static_cast<std::size_t>(bitmap.width()), std::min(side, height - by * side), width, lo_row.data(),
              hi_row.data());
    for (int bx = 0; bx * side < width; ++bx) {
      const std::size_t at = static_cast<std::size_t>(by) * out.columns + bx;
      fold_run(lo_row.data() + bx * side, hi_row.data() + bx * side, std::min(side, width - bx * side),
               &out.low[at], &out.high[at]);
    }
  }
  out.pair_low.assign(size, 0xFFFFFFFFu);
  out.pair_high.assign(size, 0);
  for (int by = 0; by + 1 < out.rows; ++by) {
    const std::size_t at = static_cast<std::size_t>(by) * out.columns, below = at + out.columns;
    pair_row(out.low.data() + at, out.low.data() + below, out.columns - 1, out.pair_low.data() + at, true);
    pair_row(out.high.data() + at, out.high.data() + below, out.columns - 1, out.pair_high.data() + at, false);
  }
}

void join_ranges(const std::uint32_t* lo_a, const std::uint32_t* hi_a, const std::uint32_t* lo_b,
                 const std::uint32_t* hi_b, std::size_t count, std::uint32_t* lo, std::uint32_t* hi) {
  std::size_t i = 0;
#if defined(__SSE2__)
  auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  for (; i + 4 <= count; i += 4) {
    const __m128i l = _mm_min_epu8(load(lo_a + i), load(lo_b + i)), h = _mm_max_epu8(load(hi_a + i), load(hi_b + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lo + i), l);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(hi + i), h);
  }
#endif
  for (; i < count; ++i) {
    const std::uint32_t l = byte_min(lo_a[i], lo_b[i]), h = byte_max(hi_a[i], hi_b[i]);
    lo[i] = l, hi[i] = h;
  }
}

void credit_disjoint(const std::uint32_t* low, const std::uint32_t* high, int count, std::uint32_t lo,
                     std::uint32_t hi, std::int32_t amount, std::int32_t* credit) {
  int i = 0;
#if defined(__SSE2__)
  // Saturating low - hi is nonzero in a byte where the window lies above the
  // range, lo - high where it lies below; the alpha bytes of lo and hi (0, 255)
  // keep alpha out of it.
  const __m128i vlo = _mm_set1_epi32(static_cast<int>(lo)), vhi = _mm_set1_epi32(static_cast<int>(hi));
  const __m128i vamount = _mm_set1_epi32(amount), zero = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + i));
    const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(high + i));
    const __m128i apart = _mm_or_si128(_mm_subs_epu8(l, vhi), _mm_subs_epu8(vlo, h));
    const __m128i meets = _mm_cmpeq_epi32(apart, zero);
    __m128i* c = reinterpret_cast<__m128i*>(credit + i);
    _mm_storeu_si128(c, _mm_add_epi32(_mm_loadu_si128(c), _mm_andnot_si128(meets, vamount)));
  }
#endif
  for (; i < count; ++i) {
    bool apart = false;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t l = (low[i] >> shift) & 0xFF, h = (high[i] >> shift) & 0xFF;
      apart |= l > ((hi >> shift) & 0xFF) || h < ((lo >> shift) & 0xFF);
    }
    if (apart) credit[i] += amount;
  }
}

}  // namespace kethra::imaging

namespace kethra::imaging {

void mark_at_most(const std::int32_t* value, int count, std::int32_t limit, std::uint64_t* bits) {
  const int words = (count + 63) / 64;
  std::memset(bits, 0, static_cast<std::size_t>(words) * sizeof(std::uint64_t));
  int i = 0;
#if defined(__SSE2__)
  const __m128i vlimit = _mm_set1_epi32(limit);
  for (; i + 16 <= count; i += 16) {
    unsigned over = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + i + 4 * k));
      over |= static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(v, vlimit)))) << (4 * k);
    }
    bits[i / 64] |= static_cast<std::uint64_t>(~over & 0xFFFFu) << (i % 64);
  }
#endif
  for (; i < count; ++i)
    if (value[i] <= limit) bits[i / 64] |= std::uint64_t{1} << (i % 64);
}

}  // namespace kethra::imaging
