/*
 * Turns .hex text into a map from code point to unpacked bitmap, one byte per pixel. load()
 * gathers the bytes and hands them to parse(), which gives up at the first malformed line. A
 * caller therefore gets either every line's glyph or a reason, not a partly filled font.
 */
#include "tools/resgen/unifont.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "component/imaging/hex.h"

namespace kethra::resgen {

using imaging::hex_digit;

std::optional<Unifont> Unifont::load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the font " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

std::optional<Unifont> Unifont::parse(const std::string& text, std::string* error) {
  Unifont font;
  std::size_t pos = 0;
  int line_number = 0;
  while (pos < text.size()) {
    ++line_number;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    auto fail = [&](const char* why) {
      if (error) *error = "font line " + std::to_string(line_number) + ": " + why;
      return std::nullopt;
    };
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return fail("no ':'");
    std::uint32_t code = 0;
    auto [p, ec] = std::from_chars(line.data(), line.data() + colon, code, 16);
    // All the text before the colon must be hex: "12G4" stops at G and is refused, as is an empty
    // code.
    if (ec != std::errc() || p != line.data() + colon) return fail("bad code point");
    std::string_view hex = line.substr(colon + 1);
    if (hex.size() != 32 && hex.size() != 64) return fail("a glyph is 32 or 64 hex digits");
    CellGlyph glyph;
    glyph.width = hex.size() == 32 ? 8 : 16;
    glyph.bits.assign(static_cast<std::size_t>(glyph.width) * CellGlyph::kHeight, 0);
    for (std::size_t i = 0; i < hex.size(); ++i) {
      int v = hex_digit(hex[i]);
      if (v < 0) return fail("bad hex digit");
      // The high bit is the leftmost pixel: digit A (1010) gives 1, 0, 1, 0. Rows follow without a
      // gap, so in an 8-wide glyph the third digit starts row 1 at bits[8].
      for (int b = 0; b < 4; ++b)
        glyph.bits[i * 4 + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>((v >> (3 - b)) & 1);
    }
    // A repeated code point replaces the earlier glyph.
    font.glyphs_[code] = std::move(glyph);
  }
  return font;
}

// The pointer leads into this font's map and must not outlive it; nullptr means no glyph.
const CellGlyph* Unifont::find(char32_t code_point) const {
  auto it = glyphs_.find(code_point);
  return it == glyphs_.end() ? nullptr : &it->second;
}

}  // namespace kethra::resgen
