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

struct ByteMin {
  std::uint8_t operator()(std::uint8_t a, std::uint8_t b) const { return a < b ? a : b; }
#if defined(__SSE2__)
  __m128i operator()(__m128i a, __m128i b) const { return _mm_min_epu8(a, b); }
#endif
};
struct ByteMax {
  std::uint8_t operator()(std::uint8_t a, std::uint8_t b) const { return a > b ? a : b; }
#if defined(__SSE2__)
  __m128i operator()(__m128i a, __m128i b) const { return _mm_max_epu8(a, b); }
#endif
};

// One doubling step along bytes: out[i] = op(in[i], in[i + reach]) for i below
// out_count, or in[i] where i + reach reaches in_count (in_count >= out_count).
template <typename Op>
void combine(const std::uint8_t* in, std::size_t in_count, std::uint8_t* out, std::size_t out_count,
             std::size_t reach, Op op) {
  const std::size_t full = std::min(out_count, in_count > reach ? in_count - reach : 0);
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= full; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + reach));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), op(a, b));
  }
#endif
  for (; i < full; ++i) out[i] = op(in[i], in[i + reach]);
  for (i = full; i < out_count; ++i) out[i] = in[i];
}

// Doubling along one row of pixels from `source` into `row`, through a spare row.
// The steps alternate between the two rows so that the last lands in `row`.
template <typename Op>
void along_row(const std::uint8_t* source, std::uint8_t* row, std::uint8_t* spare, std::size_t bytes, int side, Op op) {
  int steps = 0;
  for (int reach = 1; reach < side; reach *= 2) ++steps;
  if (steps == 0) {
    std::memcpy(row, source, bytes);
    return;
  }
  const std::uint8_t* from = source;
  std::uint8_t* to = steps % 2 ? row : spare;
  for (int reach = 1; reach < side; reach *= 2) {
    combine(from, bytes, to, bytes, static_cast<std::size_t>(reach) * 4, op);
    from = to;
    to = to == row ? spare : row;
  }
}

// One plane (minimum or maximum) in bands of rows small enough to stay in the
// cache: each band is taken along its rows, with the side - 1 rows below it that
// its windows reach into, then down its columns, the last step straight into
// the plane.
template <typename Op>
void plane_of(const Bitmap& bitmap, Rect area, int side, std::vector<std::uint32_t>& plane,
              std::vector<std::uint32_t>& band, std::vector<std::uint8_t>& spare_row, Op op) {
  constexpr int kBandRows = 32;
  const int width = area.width(), height = area.height();
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  band.resize(static_cast<std::size_t>(width) * (kBandRows + side) * 2);
  std::uint32_t* rows = band.data();
  std::uint32_t* spare = band.data() + static_cast<std::size_t>(width) * (kBandRows + side);
  for (int y0 = 0; y0 < height; y0 += kBandRows) {
    const int kept = std::min(kBandRows, height - y0);
    const int taken = std::min(kept + side - 1, height - y0);
    for (int r = 0; r < taken; ++r)
      along_row(reinterpret_cast<const std::uint8_t*>(bitmap.row(area.top + y0 + r) + area.left),
                reinterpret_cast<std::uint8_t*>(rows + static_cast<std::size_t>(r) * width),
                spare_row.data(), row_bytes, side, op);
    auto* target = reinterpret_cast<std::uint8_t*>(plane.data() + static_cast<std::size_t>(y0) * width);
    const std::size_t band_bytes = row_bytes * static_cast<std::size_t>(taken);
    const std::size_t kept_bytes = row_bytes * static_cast<std::size_t>(kept);
    if (side == 1) {
      std::memcpy(target, rows, kept_bytes);
      continue;
    }
    std::uint32_t* from = rows;
    std::uint32_t* to = spare;
    for (int reach = 1; reach < side; reach *= 2) {
      const bool last = reach * 2 >= side;
      combine(reinterpret_cast<const std::uint8_t*>(from), band_bytes,
              last ? target : reinterpret_cast<std::uint8_t*>(to), last ? kept_bytes : band_bytes,
              static_cast<std::size_t>(reach) * row_bytes, op);
      std::swap(from, to);
    }
  }
}

}  // namespace

void window_ranges(const Bitmap& bitmap, Rect area, int side, WindowRanges& out) {
  out.width = area.width();
  out.height = area.height();
  out.side = side;
  const std::size_t size = static_cast<std::size_t>(out.width) * out.height;
  out.low.resize(size);
  out.high.resize(size);
  std::vector<std::uint8_t> spare_row(static_cast<std::size_t>(out.width) * 4);
  plane_of(bitmap, area, side, out.low, out.spare, spare_row, ByteMin{});
  plane_of(bitmap, area, side, out.high, out.spare, spare_row, ByteMax{});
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
