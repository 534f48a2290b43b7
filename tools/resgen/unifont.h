#pragma once
// The bitmap font our captions and dictionary glyphs come from: GNU Unifont's
// .hex file ("XXXX:hexbits", one code point per line, 8 or 16 pixels wide and
// 16 high).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kethra::resgen {

struct CellGlyph {
  int width = 0;  // 8 or 16
  static constexpr int kHeight = 16;
  std::vector<std::uint8_t> bits;  // width * 16, row-major; 1 = ink
  bool ink(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x] != 0; }
};

class Unifont {
 public:
  // Reads a .hex file; nullopt (with the reason) when it cannot be read or a
  // line is malformed.
  static std::optional<Unifont> load(const std::string& path, std::string* error);
  // Parses .hex text, as load() does for a file's contents.
  static std::optional<Unifont> parse(const std::string& text, std::string* error);

  const CellGlyph* find(char32_t code_point) const;

 private:
  std::map<char32_t, CellGlyph> glyphs_;
};

inline constexpr const char* kDefaultUnifontPath = "/usr/share/unifont/unifont.hex";

}  // namespace kethra::resgen
