#pragma once
// OCR dictionaries: glyph bit patterns with the character they stand for.
//
// File format: GBK text, one glyph per line ending "\r\n" (a bare "\n" is
// accepted too):
//     <character> TAB <WIDTH>x<HEIGHT> TAB <hex rows>
// WIDTH and HEIGHT are decimal, 1..64 each. The rows follow top to bottom,
// concatenated without separators; each row is exactly ceil(WIDTH / 4) hex
// digits (either letter case), read as one big-endian number whose most
// significant bit is the leftmost pixel; the padding bits to the right of the
// last pixel must be 0. A set bit is ink. Example: "一\t3x1\te" is a 3-pixel stroke.
// The character is one or more bytes of GBK text without TAB, CR or LF.
// Blank lines are ignored; any other line that breaks these rules is skipped and
// counted, and the rest of the file still loads.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/color.h"

namespace kethra::imaging {

struct Glyph {
  std::string character;  // GBK
  int width = 0, height = 0;
  std::vector<std::uint8_t> bits;  // width * height, row-major, top row first; 1 = ink

  bool ink(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

inline constexpr int kMaxGlyphSide = 64;

struct Dictionary {
  std::vector<Glyph> glyphs;
  int skipped_lines = 0;  // malformed lines left out while parsing
};

// Parses one line (without its line ending); nullopt when malformed.
std::optional<Glyph> parse_glyph_line(std::string_view line);
Dictionary parse_dictionary(std::string_view text);

// The line of a glyph without line ending, e.g. "一\t3x1\te"; empty when the
// glyph breaks the rules above (no character, bad size, wrong bit count).
std::string format_glyph_line(const Glyph& glyph);
// Every glyph's line followed by "\r\n".
std::string format_dictionary(std::span<const Glyph> glyphs);

// A glyph from a picture of one character: the ink pixels (those matching `ink`)
// cropped to their bounding box, which is how the reader expects dictionary
// glyphs. nullopt when the picture holds no ink or the box exceeds kMaxGlyphSide.
std::optional<Glyph> glyph_from_bitmap(const Bitmap& picture, const ColorSpec& ink, std::string character);

// Paints the glyph's ink pixels with `color`, top-left at (x, y); pixels off the
// bitmap are left out.
void draw_glyph(Bitmap& target, const Glyph& glyph, int x, int y, Pixel color);

// Paints GBK text glyph by glyph, left to right from (x, y), leaving `gap` blank
// columns between glyphs; glyph tops are aligned at y. Characters without a glyph
// are skipped. Returns the x just past the last glyph drawn.
int draw_text(Bitmap& target, const Dictionary& dictionary, std::string_view text, int x, int y, Pixel color,
              int gap = 2);

class GlyphSet;  // a dictionary prepared for reading (ocr.h)

// The dictionaries of one component object, by index 0..kMaxDictionaries-1, and
// which one serves OCR (UseDict). Index 0 is current at first.
inline constexpr int kMaxDictionaries = 10;

class DictionarySet {
 public:
  // False for an index out of range.
  bool set(int index, Dictionary dictionary);
  bool use(int index);
  bool clear(int index);
  int current_index() const { return current_; }
  // The dictionary at an index, or nullptr when none was set there.
  const Dictionary* at(int index) const;
  const Dictionary* current() const { return at(current_); }
  // The prepared form of a dictionary for the reader, made once when it is set;
  // nullptr where no dictionary was set.
  std::shared_ptr<const GlyphSet> glyphs_at(int index) const;
  std::shared_ptr<const GlyphSet> current_glyphs() const { return glyphs_at(current_); }

 private:
  std::optional<Dictionary> slots_[kMaxDictionaries];
  std::shared_ptr<const GlyphSet> prepared_[kMaxDictionaries];
  int current_ = 0;
};

}  // namespace kethra::imaging
