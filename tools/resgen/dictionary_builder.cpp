/*
 * Reduces the catalogue's texts for one dictionary to their distinct characters and trims each
 * one's font cell to a glyph. The set both removes duplicates and fixes the order, so the same
 * catalogue and font give the same output. Building stops at the first character that cannot be
 * drawn, so a caller must look at the error before using the glyphs, which may be a partial list.
 */
#include "tools/resgen/dictionary_builder.h"

#include <set>

#include "platform/text.h"
#include "tools/resgen/painter.h"

namespace kethra::resgen {
namespace {

// The characters of a GBK text, each as its one or two bytes.
std::vector<std::string> characters(std::string_view text) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = platform::gbk_char_length(text, i);
    result.emplace_back(text.substr(i, n));
    i += n;
  }
  return result;
}

std::optional<imaging::Glyph> cut(const CellGlyph& cell, std::string character) {
  // The box starts inside out, so the first ink pixel sets all four sides. If right is still -1
  // afterwards, the cell was blank. Ink in columns 2 to 6 gives a width of 5.
  int left = cell.width, right = -1, top = CellGlyph::kHeight, bottom = -1;
  for (int y = 0; y < CellGlyph::kHeight; ++y)
    for (int x = 0; x < cell.width; ++x)
      if (cell.ink(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return std::nullopt;
  imaging::Glyph g;
  g.character = std::move(character);
  g.width = right - left + 1;
  g.height = bottom - top + 1;
  // Bits go row by row from the box's top left, one value per pixel.
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) g.bits.push_back(cell.ink(x, y) ? 1 : 0);
  return g;
}

}  // namespace

BuiltDictionary build_dictionary(const resources::Catalogue& catalogue, int dictionary, const Unifont& font) {
  std::set<std::string> wanted;  // ordered by GBK bytes
  for (const resources::OcrText* t : catalogue.texts_of(dictionary))
    for (std::string& c : characters(t->text)) wanted.insert(std::move(c));
  BuiltDictionary built;
  for (const std::string& c : wanted) {
    std::string error;
    auto cells = shape_text(font, c, &error);
    // One character should give one cell. An empty result brings its reason along; any other count
    // has none, hence the message made here.
    if (cells.size() != 1) {
      built.error = error.empty() ? "'" + platform::gbk_to_utf8(c) + "' is not one character" : error;
      return built;
    }
    auto glyph = cut(*cells.front(), c);
    if (!glyph) {
      built.error = "'" + platform::gbk_to_utf8(c) + "' has no ink (a blank cannot be read)";
      return built;
    }
    built.glyphs.push_back(std::move(*glyph));
  }
  return built;
}

std::string dictionary_file_text(const std::vector<imaging::Glyph>& glyphs, int dictionary) {
  std::string text = imaging::format_dictionary(glyphs);
  if (dictionary == 2) text += "\r\n";
  return text;
}

}  // namespace kethra::resgen
