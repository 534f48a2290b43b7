/*
 * Turns dictionary text into glyphs and back, cuts new glyphs out of pictures, paints glyphs onto
 * bitmaps and holds the numbered dictionary slots. Loading goes line by line, and a bad line costs
 * only itself. Writing applies the same limits, so a line it produces can be loaded again. Each
 * slot keeps a dictionary beside its prepared GlyphSet, and the two are set and cleared together.
 */
#include "component/imaging/dictionary.h"
#include "component/imaging/hex.h"

#include <algorithm>
#include <charconv>

#include "component/imaging/ocr.h"

namespace kethra::imaging {
namespace {

// The two-character cap rules out overflow. from_chars accepts a minus sign, so "-5" parses and is
// then refused by v < 1; "3x" fails because the whole text must be consumed.
std::optional<int> parse_side(std::string_view text) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || v < 1 || v > kMaxGlyphSide) return std::nullopt;
  return v;
}

// Rounds up to whole hex digits: width 5 gives (5 + 3) / 4 = 2, the second digit holding one pixel
// and three padding bits.
int digits_per_row(int width) { return (width + 3) / 4; }

bool valid_character(std::string_view c) {
  return !c.empty() && c.find_first_of("\t\r\n") == std::string_view::npos;
}

}  // namespace

std::optional<Glyph> parse_glyph_line(std::string_view line) {
  const auto tab1 = line.find('\t');
  if (tab1 == std::string_view::npos) return std::nullopt;
  const auto tab2 = line.find('\t', tab1 + 1);
  if (tab2 == std::string_view::npos) return std::nullopt;
  const std::string_view character = line.substr(0, tab1);
  const std::string_view size = line.substr(tab1 + 1, tab2 - tab1 - 1);
  const std::string_view hex = line.substr(tab2 + 1);
  if (!valid_character(character)) return std::nullopt;
  // Splits at the first 'x'; a second one ends up in the height text and makes parse_side fail.
  const auto cross = size.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = parse_side(size.substr(0, cross));
  const auto height = parse_side(size.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  const int per_row = digits_per_row(*width);
  // This exact length keeps the hex index below in range: a 5x2 glyph needs 2 * 2 = 4 digits.
  if (hex.size() != static_cast<std::size_t>(per_row) * *height) return std::nullopt;

  Glyph glyph{std::string(character), *width, *height, {}};
  glyph.bits.assign(static_cast<std::size_t>(*width) * *height, 0);
  for (int y = 0; y < *height; ++y) {
    for (int d = 0; d < per_row; ++d) {
      const int v = hex_digit(hex[static_cast<std::size_t>(y) * per_row + d]);
      if (v < 0) return std::nullopt;
      for (int b = 0; b < 4; ++b) {
        const int x = d * 4 + b;
        // The digit's high bit is its leftmost pixel. At width 3, 'e' (1110) gives three ink
        // pixels and a clear padding bit, while 'f' (1111) is refused.
        const bool set = (v >> (3 - b)) & 1;
        if (x >= *width) {
          if (set) return std::nullopt;  // padding bits must be clear
          continue;
        }
        glyph.bits[static_cast<std::size_t>(y) * *width + x] = set ? 1 : 0;
      }
    }
  }
  return glyph;
}

Dictionary parse_dictionary(std::string_view text) {
  Dictionary dict;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    // A last line without a newline still counts; start then becomes size + 1, which ends the
    // loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;  // blank line
    if (auto glyph = parse_glyph_line(line))
      dict.glyphs.push_back(std::move(*glyph));
    else
      ++dict.skipped_lines;
  }
  return dict;
}

std::string format_glyph_line(const Glyph& glyph) {
  // The bit count must be checked before the loops, because ink() indexes without a bounds check.
  if (!valid_character(glyph.character) || glyph.width < 1 || glyph.height < 1 || glyph.width > kMaxGlyphSide ||
      glyph.height > kMaxGlyphSide || glyph.bits.size() != static_cast<std::size_t>(glyph.width) * glyph.height)
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string line = glyph.character;
  line += '\t';
  line += std::to_string(glyph.width);
  line += 'x';
  line += std::to_string(glyph.height);
  line += '\t';
  const int per_row = digits_per_row(glyph.width);
  for (int y = 0; y < glyph.height; ++y)
    for (int d = 0; d < per_row; ++d) {
      int v = 0;
      for (int b = 0; b < 4; ++b) {
        const int x = d * 4 + b;
        // The x test has to come first: past the width, ink() would read the next row's bits or
        // run off the end.
        if (x < glyph.width && glyph.ink(x, y)) v |= 1 << (3 - b);
      }
      line += kHex[v];
    }
  return line;
}

std::string format_dictionary(std::span<const Glyph> glyphs) {
  std::string text;
  for (const auto& g : glyphs) {
    const std::string line = format_glyph_line(g);
    // A glyph that can't be written is dropped without being counted.
    if (line.empty()) continue;
    text += line;
    text += "\r\n";
  }
  return text;
}

std::optional<Glyph> glyph_from_bitmap(const Bitmap& picture, const ColorSpec& ink, std::string character) {
  // The box starts inverted, so the first ink pixel sets all four sides and right stays -1 when
  // there is none. Ink at (3, 2) and (5, 2) gives a 3x1 glyph.
  int left = picture.width(), top = picture.height(), right = -1, bottom = -1;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (ink.matches(picture.at(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return std::nullopt;
  Glyph glyph{std::move(character), right - left + 1, bottom - top + 1, {}};
  if (glyph.width > kMaxGlyphSide || glyph.height > kMaxGlyphSide) return std::nullopt;
  glyph.bits.reserve(static_cast<std::size_t>(glyph.width) * glyph.height);
  // Row by row from the top, the order in which ink() indexes.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) glyph.bits.push_back(ink.matches(picture.at(x, y)) ? 1 : 0);
  return glyph;
}

void draw_glyph(Bitmap& target, const Glyph& glyph, int x, int y, Pixel color) {
  if (glyph.bits.size() != static_cast<std::size_t>(glyph.width) * glyph.height) return;
  for (int gy = 0; gy < glyph.height; ++gy)
    for (int gx = 0; gx < glyph.width; ++gx)
      if (glyph.ink(gx, gy) && target.contains(x + gx, y + gy)) target.at(x + gx, y + gy) = color;
}

int draw_text(Bitmap& target, const Dictionary& dictionary, std::string_view text, int x, int y, Pixel color,
              int gap) {
  // Longest character first at each position, so two-byte GBK characters are
  // taken whole even where a one-byte glyph matches their first byte.
  std::size_t at = 0;
  bool first = true;
  while (at < text.size()) {
    const Glyph* best = nullptr;
    // The strict comparison keeps the earliest glyph when several have the same character.
    for (const auto& g : dictionary.glyphs)
      if (text.substr(at).starts_with(g.character) && (!best || g.character.size() > best->character.size()))
        best = &g;
    if (!best) {
      // Skip one character: two bytes for a GBK lead byte, else one.
      at += (static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size()) ? 2 : 1;
      continue;
    }
    // The gap goes before every glyph but the first, so none trails in the result. From x = 10,
    // widths 3 and 5 with gap 2 are drawn at 10 and 15, and 20 is returned. Skipped characters add
    // no space.
    if (!first) x += gap;
    draw_glyph(target, *best, x, y, color);
    x += best->width;
    at += best->character.size();
    first = false;
  }
  return x;
}

bool DictionarySet::set(int index, Dictionary dictionary) {
  if (index < 0 || index >= kMaxDictionaries) return false;
  // Must run before the move below, which would leave nothing to prepare from.
  prepared_[index] = std::make_shared<const GlyphSet>(dictionary);
  slots_[index] = std::move(dictionary);
  return true;
}

// Accepts an empty slot too; current() is then nullptr until a dictionary is set there.
bool DictionarySet::use(int index) {
  if (index < 0 || index >= kMaxDictionaries) return false;
  current_ = index;
  return true;
}

// Leaves current_ alone, even when it names the cleared slot.
bool DictionarySet::clear(int index) {
  if (index < 0 || index >= kMaxDictionaries) return false;
  slots_[index].reset();
  prepared_[index].reset();
  return true;
}

// The pointer leads into the slot itself: clear() on that index leaves it dangling, and set()
// changes what it shows.
const Dictionary* DictionarySet::at(int index) const {
  if (index < 0 || index >= kMaxDictionaries || !slots_[index]) return nullptr;
  return &*slots_[index];
}

}  // namespace kethra::imaging

namespace kethra::imaging {

// Shares ownership, so a caller's GlyphSet outlives a later set() or clear() of the slot, unlike
// the pointer from at().
std::shared_ptr<const GlyphSet> DictionarySet::glyphs_at(int index) const {
  if (index < 0 || index >= kMaxDictionaries) return nullptr;
  return prepared_[index];
}

}  // namespace kethra::imaging
