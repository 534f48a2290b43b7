// Dictionary files: any bytes load (bad lines skipped and counted), every glyph
// loaded writes back to a line that loads as the same glyph, and the reader
// finds its way over a picture drawn from the dictionary, reporting only
// boxes and points on the region it searched.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "component/imaging/dictionary.h"
#include "component/imaging/ocr.h"

using namespace kethra::imaging;

namespace {

// Keeps the reader's work per input small: it tries every glyph at every ink
// column of the picture.
constexpr std::size_t kGlyphsRead = 6;
constexpr int kPictureWidth = 160, kPictureHeight = 80;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Dictionary dictionary = parse_dictionary(text);
  if (dictionary.skipped_lines < 0) std::abort();

  for (const Glyph& glyph : dictionary.glyphs) {
    if (glyph.width < 1 || glyph.height < 1 || glyph.width > kMaxGlyphSide || glyph.height > kMaxGlyphSide ||
        glyph.bits.size() != static_cast<std::size_t>(glyph.width) * glyph.height)
      std::abort();
    const std::string line = format_glyph_line(glyph);
    const auto again = parse_glyph_line(line);
    if (!again || !(*again == glyph)) std::abort();
  }
  const Dictionary reloaded = parse_dictionary(format_dictionary(dictionary.glyphs));
  if (reloaded.skipped_lines != 0 || reloaded.glyphs != dictionary.glyphs) std::abort();

  if (dictionary.glyphs.empty()) return 0;
  Dictionary small;
  small.glyphs.assign(dictionary.glyphs.begin(),
                      dictionary.glyphs.begin() + std::min(kGlyphsRead, dictionary.glyphs.size()));
  const Pixel ink = rgb(0xffffff);
  const auto spec = parse_color_spec("ffffff");
  Bitmap picture(kPictureWidth, kPictureHeight, rgb(0x000000));
  std::string shown;
  for (const Glyph& glyph : small.glyphs) shown += glyph.character;
  draw_text(picture, small, shown, 1, 1, ink);

  const GlyphSet glyphs(small);
  const Rect whole{0, 0, picture.width(), picture.height()};
  // Read boxes and FindStr's point lie on the searched region, also for a
  // region that cuts into the drawn glyphs.
  const Rect part{kPictureWidth / 8, 2, kPictureWidth / 2, kPictureHeight / 2};
  for (const Rect& region : {whole, part}) {
    const auto inside = [&](const Rect& box) {
      return !box.empty() && box.left >= region.left && box.top >= region.top && box.right <= region.right &&
             box.bottom <= region.bottom && box.width() <= kMaxGlyphSide && box.height() <= kMaxGlyphSide;
    };
    for (const ReadGlyph& read : read_glyphs(picture, region, *spec, 0.9, glyphs))
      if (!inside(read.box)) std::abort();
    const auto hit = find_text(picture, region, shown + "|" + small.glyphs.front().character, *spec, 1.0, glyphs);
    if (hit && !inside(Rect{hit->x, hit->y, hit->x + 1, hit->y + 1})) std::abort();
  }
  ocr(picture, Rect{-5, -5, 1000, 1000}, *spec, 0.8, glyphs);
  return 0;
}
