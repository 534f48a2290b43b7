#include "resources/text_layout.h"

#include <algorithm>

namespace kethra::resources {
namespace {

std::size_t char_length(std::string_view text, std::size_t i) {
  auto lead = static_cast<unsigned char>(text[i]);
  return (lead >= 0x81 && lead <= 0xFE && i + 1 < text.size()) ? 2 : 1;
}

const imaging::Glyph* glyph_of(const imaging::Dictionary& d, std::string_view c) {
  for (const imaging::Glyph& g : d.glyphs)
    if (g.character == c) return &g;
  return nullptr;
}

}  // namespace

std::vector<std::string> wrap_text(const imaging::Dictionary& dictionary, std::string_view text, int max_width) {
  std::vector<std::string> lines;
  std::string line;
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = char_length(text, i);
    std::string_view c = text.substr(i, n);
    i += n;
    const imaging::Glyph* g = glyph_of(dictionary, c);
    if (!g) continue;
    int next = line.empty() ? g->width : width + kGlyphGap + g->width;
    if (!line.empty() && next > max_width) {
      lines.push_back(std::move(line));
      line.clear();
      next = g->width;
    }
    line += c;
    width = next;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

int reward_text_left(int slot_left) {
  switch (slot_left) {
    case 285: return 290;
    case 350: return 351;
    case 405: return 416;
    default: return slot_left + 2;
  }
}

int line_height(const imaging::Dictionary& dictionary) {
  int h = 0;
  for (const imaging::Glyph& g : dictionary.glyphs) h = std::max(h, g.height);
  return h;
}

int draw_lines(imaging::Bitmap& target, const imaging::Dictionary& dictionary, const std::vector<std::string>& lines,
               int x, int y, imaging::Pixel color) {
  int step = line_height(dictionary) + kLineGap;
  for (const std::string& line : lines) {
    imaging::draw_text(target, dictionary, line, x, y, color, kGlyphGap);
    y += step;
  }
  return y - (lines.empty() ? 0 : kLineGap);
}

}  // namespace kethra::resources
