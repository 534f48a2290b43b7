// FindPicEx's inputs: a screen, templates and search parameters drawn from the
// bytes; every hit lies with its whole template inside the clamped region, and
// the first hit is the first of the list.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

#include "component/imaging/picture_search.h"

using namespace kethra::imaging;

namespace {

constexpr int kMaxScreenSide = 48;
constexpr int kMaxTemplateSide = 12;
constexpr int kMaxTemplates = 3;

// Few colours, so that matches and transparent corners are common.
Pixel take_pixel(FuzzedDataProvider& in) {
  // Half of the pixels come from this palette and the rest are arbitrary 24-bit colours. The index
  // range is inclusive, hence the minus one on the array size.
  static constexpr std::uint32_t kPalette[] = {0x000000, 0xffffff, 0x101010, 0xff0000, 0x00ff00, 0x0000ff};
  if (in.ConsumeBool()) return rgb(kPalette[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPalette) - 1)]);
  return rgb(in.ConsumeIntegral<std::uint32_t>() & 0xffffff);
}

Bitmap take_bitmap(FuzzedDataProvider& in, int max_side) {
  // A side may be 0, so empty templates and an empty screen are drawn too.
  const int w = in.ConsumeIntegralInRange(0, max_side), h = in.ConsumeIntegralInRange(0, max_side);
  Bitmap bitmap(w, h);
  for (Pixel& p : bitmap.pixels()) p = take_pixel(in);
  return bitmap;
}

// One draw in four gives NaN, one in four a double of any magnitude or sign, and the other half a
// value from 0 to 1.
double take_similarity(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return std::numeric_limits<double>::quiet_NaN();
    case 1: return in.ConsumeFloatingPoint<double>();
    default: return in.ConsumeProbability<double>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  SearchParams params;
  params.tolerance = {in.ConsumeIntegral<std::uint8_t>(), in.ConsumeIntegral<std::uint8_t>(),
                      in.ConsumeIntegral<std::uint8_t>()};
  params.similarity = take_similarity(in);
  params.direction = in.ConsumeIntegralInRange(-1, 5);
  // The four edges are drawn independently, so left can exceed right and top can exceed bottom.
  // The range also passes the largest screen side, 48, in both directions.
  Rect region{in.ConsumeIntegralInRange(-60, 60), in.ConsumeIntegralInRange(-60, 60),
              in.ConsumeIntegralInRange(-60, 60), in.ConsumeIntegralInRange(-60, 60)};
  // With these edges right minus left does not fit an int, so this region exercises code that
  // takes a width before clamping.
  if (in.ConsumeBool()) region = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

  const int count = in.ConsumeIntegralInRange(0, kMaxTemplates);
  // The raw pointers in templates stay valid while owned grows, because each Template lives on the
  // heap. Nulls go into templates only, so the two vectors can differ in length: with the second
  // of three missing, index 2 in templates is owned[1].
  std::vector<std::unique_ptr<Template>> owned;
  std::vector<const Template*> templates;
  for (int i = 0; i < count; ++i) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
      templates.push_back(nullptr);  // a file that failed to load
      continue;
    }
    owned.push_back(std::make_unique<Template>(take_bitmap(in, kMaxTemplateSide)));
    templates.push_back(owned.back().get());
  }
  const Bitmap screen = take_bitmap(in, kMaxScreenSide);

  const std::vector<Hit> hits = find_pictures(screen, region, templates, params);
  const Rect clamped = clamp_region(region, screen.width(), screen.height());
  for (const Hit& hit : hits) {
    // The index is checked before it subscripts templates, which holds exactly count entries,
    // nulls included.
    if (hit.template_index < 0 || hit.template_index >= count) std::abort();
    const Template* t = templates[hit.template_index];
    // Neither a null nor an empty template may produce a hit.
    if (!t || t->empty()) std::abort();
    // Right and bottom are exclusive: a template 12 wide in a region ending at 48 may start at x =
    // 36 but not at 37.
    if (hit.x < clamped.left || hit.y < clamped.top || hit.x + t->width() > clamped.right ||
        hit.y + t->height() > clamped.bottom)
      std::abort();
  }
  const auto first = find_first_picture(screen, region, templates, params);
  // Both searches must agree on whether there is a match. This also makes hits.front() valid on
  // the next line, which reads it only when first holds a value.
  if (first.has_value() != !hits.empty()) std::abort();
  if (first && *first != hits.front()) std::abort();
  // The text is discarded; the call only has to finish without a fault.
  format_hits(hits);
  return 0;
}
