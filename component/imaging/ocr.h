#pragma once
// Dictionary OCR: reading short texts of known glyphs in one ink colour.
//
// A pixel is ink when it matches any range of the colour spec. Lines are found
// top to bottom: a line starts at the first row (below the previous line) with
// ink and is as tall as the tallest glyph of the dictionary. Within a line the
// reader walks the ink columns left to right; at each it tries every glyph with
// its left edge on that column and its top anywhere in the line, and scores the
// glyph's box: agreeing bits (ink under ink, blank under blank) / box size. A
// glyph qualifies when the score reaches the similarity; of those the one that
// covers the most ink wins (then the higher score, then the earlier glyph). The
// reader then moves past the glyph; a column where nothing qualifies is passed
// over. The result is the characters in reading order, with nothing between
// glyphs or lines.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/color.h"
#include "component/imaging/dictionary.h"

namespace kethra::imaging {

// A dictionary prepared for reading: build it once per dictionary and reuse it
// (the overloads taking a Dictionary build one per call). It copies what it
// needs, so the dictionary may go away afterwards.
class GlyphSet {
 public:
  explicit GlyphSet(const Dictionary& dictionary);
  ~GlyphSet();
  GlyphSet(const GlyphSet&);
  GlyphSet& operator=(const GlyphSet&);
  bool empty() const;

  struct Shapes;  // the reader's form (ocr.cpp)
  const Shapes& shapes() const { return *shapes_; }

 private:
  std::unique_ptr<Shapes> shapes_;
};

// One recognised glyph: its character and its box, the glyph's cell where it
// was read, cut to the region (a blank margin of the glyph may have lain past
// the region's edge).
struct ReadGlyph {
  std::string character;
  Rect box;
  int line = 0;  // 0 for the top line
};

// Every glyph read in the region (clamped to the bitmap), in reading order.
std::vector<ReadGlyph> read_glyphs(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity,
                                   const GlyphSet& glyphs);
std::vector<ReadGlyph> read_glyphs(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity,
                                   const Dictionary& dictionary);

// Ocr: the characters of read_glyphs joined; empty when nothing is read.
std::string ocr(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity, const GlyphSet& glyphs);
std::string ocr(const Bitmap& bitmap, Rect region, const ColorSpec& ink, double similarity,
                const Dictionary& dictionary);

// FindStr: the first of the "|"-joined strings (in that order) that the region
// shows as consecutive glyphs of one line; its index in the list and the top-left
// of its first glyph. nullopt when none is shown.
struct TextHit {
  int index = 0;
  int x = 0, y = 0;
  friend bool operator==(const TextHit&, const TextHit&) = default;
};
std::optional<TextHit> find_text(const Bitmap& bitmap, Rect region, std::string_view strings, const ColorSpec& ink,
                                 double similarity, const GlyphSet& glyphs);
std::optional<TextHit> find_text(const Bitmap& bitmap, Rect region, std::string_view strings, const ColorSpec& ink,
                                 double similarity, const Dictionary& dictionary);

}  // namespace kethra::imaging
