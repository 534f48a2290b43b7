#include "component/imaging/picture_search.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "component/imaging/block_bounds.h"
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
    ++count[packed_bgr(s.color)];
    sum_r += s.color.r, sum_g += s.color.g, sum_b += s.color.b;
  }
  const long n = static_cast<long>(opaque.size());
  auto distance = [&](Pixel c) {
    return std::labs(c.r * n - sum_r) + std::labs(c.g * n - sum_g) + std::labs(c.b * n - sum_b);
  };
  std::size_t first = 0;
  for (std::size_t i = 1; i < opaque.size(); ++i) {
    const int ci = count[packed_bgr(opaque[i].color)], cf = count[packed_bgr(opaque[first].color)];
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

// Searches one template; appends its hits in scan order.
void search_one(const Bitmap& screen, Rect area, const Template& tpl, int index, const SearchParams& params,
                BlockBounds& block_bounds, std::vector<Hit>& hits) {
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
    bounds.push_back(Bound{s.dy * stride + s.dx, channel_low(s.color.b, tol.b), channel_low(s.color.g, tol.g),
                           channel_low(s.color.r, tol.r), channel_high(s.color.b, tol.b), channel_high(s.color.g, tol.g),
                           channel_high(s.color.r, tol.r)});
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
    block_bounds.mark_candidates(tpl, tol, positions, rows, slack, words, candidates);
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
      visit_set_bits(candidates.data(), words, order.right_to_left, [&](int at) {
        if (matches_at(x_first + at, y, 1, 0)) take(x_first + at);
      });
    } else {
      visit_set_bits(candidates.data() + static_cast<std::size_t>(y - y_first) * words, words, order.right_to_left,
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
  const bool corners_equal = packed_bgr(image_.at(w - 1, 0)) == packed_bgr(corner) && packed_bgr(image_.at(0, h - 1)) == packed_bgr(corner) &&
                             packed_bgr(image_.at(w - 1, h - 1)) == packed_bgr(corner);
  std::vector<Sample> opaque;
  opaque.reserve(image_.pixels().size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!corners_equal || packed_bgr(image_.at(x, y)) != packed_bgr(corner)) opaque.push_back(Sample{x, y, image_.at(x, y)});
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
  BlockBounds blocks(screen, area);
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
