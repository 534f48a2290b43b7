/*
 * Draws a catalogue row as a small bitmap: the palette's fill first, then whatever the row's kind
 * asks for, then the frame and the centred caption. Suits and blank slots are finished inside
 * their own case, while the other kinds go on to the shared ending. Captions use the same shaping
 * as the dictionary builder, so both take their characters from the same font cells. Failures come
 * back as text in the result, prefixed with the row's path.
 */
#include "tools/resgen/painter.h"

#include "platform/text.h"
#include "tools/resgen/palette.h"

namespace kethra::resgen {
namespace {

using imaging::Bitmap;
using imaging::Pixel;
using imaging::rgb;
using resources::Kind;
using resources::TemplateRow;

// Pixel's fields are in the order blue, green, red, alpha, so the bytes read backwards from the
// usual hex form.
constexpr Pixel kRedInk = {0x18, 0x18, 0xd0, 255};    // d01818
constexpr Pixel kBlackInk = {0x10, 0x10, 0x10, 255};  // 101010

// The dark edges are drawn second and take the two corners they share with the light ones. Only
// the top-left corner stays light. The inset moves the frame inwards, so insets 0 and 1 make a
// double frame.
void frame(Bitmap& b, int inset, const Palette& p) {
  int w = b.width(), h = b.height();
  for (int x = inset; x < w - inset; ++x) b.at(x, inset) = p.light;
  for (int y = inset; y < h - inset; ++y) b.at(inset, y) = p.light;
  for (int x = inset; x < w - inset; ++x) b.at(x, h - 1 - inset) = p.dark;
  for (int y = inset; y < h - inset; ++y) b.at(w - 1 - inset, y) = p.dark;
}

int text_width(const std::vector<const CellGlyph*>& cells) {
  int w = 0;
  for (const CellGlyph* c : cells) w += c->width;
  return w;
}

// Paints the cells' ink centred in the tile; false when they do not fit
// inside the frame.
bool caption(Bitmap& b, const std::vector<const CellGlyph*>& cells, Pixel ink, int border) {
  // Tested before any pixel is drawn, which also keeps the writes below inside the bitmap. With a
  // border of 1, a 32 pixel text just fits a tile 34 wide and starts at x 1. An odd spare pixel
  // goes to the right or the bottom.
  int tw = text_width(cells);
  if (tw > b.width() - 2 * border || CellGlyph::kHeight > b.height() - 2 * border) return false;
  int x0 = (b.width() - tw) / 2, y0 = (b.height() - CellGlyph::kHeight) / 2;
  for (const CellGlyph* c : cells) {
    for (int y = 0; y < CellGlyph::kHeight; ++y)
      for (int x = 0; x < c->width; ++x)
        if (c->ink(x, y)) b.at(x0 + x, y0 + y) = ink;
    x0 += c->width;
  }
  return true;
}

char32_t suit_symbol(const std::string& caption) {
  if (caption == "红桃") return U'\u2665';
  if (caption == "方片") return U'\u2666';
  if (caption == "梅花") return U'\u2663';
  if (caption == "黑桃") return U'\u2660';
  return 0;
}

}  // namespace

std::vector<const CellGlyph*> shape_text(const Unifont& font, std::string_view gbk, std::string* error) {
  std::vector<const CellGlyph*> cells;
  std::u16string wide = platform::gbk_to_utf16(gbk);
  for (char16_t c : wide) {
    // U+FFFD stands for bytes that did not convert, so it counts as missing even if the font can
    // draw it.
    const CellGlyph* g = c == u'\uFFFD' ? nullptr : font.find(c);
    if (!g) {
      if (error) *error = "no glyph for a character of '" + platform::gbk_to_utf8(gbk) + "'";
      return {};
    }
    cells.push_back(g);
  }
  return cells;
}

Painted paint_template(const TemplateRow& row, const Unifont& font) {
  Style style = style_of(row);
  Palette p = palette_of(style, row.look);
  Bitmap b(row.width, row.height, p.fill);
  auto fail = [&](const std::string& why) { return Painted{{}, row.path() + ": " + why}; };
  if (b.empty()) return fail("empty size");

  std::string text = row.caption;
  Pixel ink = p.text;
  // Icons get a second frame line, so their caption must keep two pixels from each side instead of
  // one.
  int border = row.kind == Kind::icon ? 2 : 1;

  switch (row.kind) {
    case Kind::suit: {
      char32_t symbol = suit_symbol(row.caption);
      const CellGlyph* g = symbol ? font.find(symbol) : nullptr;
      if (!g) return fail("unknown suit '" + platform::gbk_to_utf8(row.caption) + "'");
      frame(b, 0, p);
      Pixel suit_ink = (symbol == U'\u2665' || symbol == U'\u2666') ? kRedInk : kBlackInk;
      if (!caption(b, {g}, suit_ink, 1)) return fail("the suit does not fit");
      return {std::move(b), {}};
    }
    case Kind::rank: {
      // The first character names the ink and is not drawn: "红10" paints "10" in red. Both colour
      // characters take the same number of bytes, so the size of one serves to cut off either.
      if (text.rfind("红", 0) == 0) {
        ink = kRedInk;
      } else if (text.rfind("黑", 0) == 0) {
        ink = kBlackInk;
      } else {
        return fail("a rank caption begins with 红 or 黑");
      }
      text = text.substr(std::string_view("红").size());
      break;
    }
    case Kind::blank: {
      frame(b, 0, p);
      // A dashed slot outline, 4 pixels in from the edge.
      for (int x = 4; x < b.width() - 4; ++x)
        if ((x / 3) % 2 == 0) b.at(x, 4) = b.at(x, b.height() - 5) = p.text;
      // Dashes are three pixels long with gaps of three: 6 to 8 are drawn because 6 / 3 is even,
      // and 9 to 11 are left out.
      for (int y = 4; y < b.height() - 4; ++y)
        if ((y / 3) % 2 == 0) b.at(4, y) = b.at(b.width() - 5, y) = p.text;
      if (!text.empty()) return fail("a blank slot has no caption");
      return {std::move(b), {}};
    }
    // Columns 0 and 1 keep the fill, 2 and 3 turn light, and so on. The shared frame comes
    // afterwards and overwrites the stripes at the edges.
    case Kind::floor:
      // Stripes two pixels wide keep the box from resembling any plain area
      // at the loose floor search ("202020", 0.9).
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
          if ((x / 2) % 2 == 1) b.at(x, y) = p.light;
      break;
    default: break;
  }

  frame(b, 0, p);
  if (border == 2) frame(b, 1, p);
  // An empty caption has to leave here. shape_text would return no cells and no reason for it,
  // which the test below takes for a failure.
  if (text.empty()) return {std::move(b), {}};
  std::string error;
  auto cells = shape_text(font, text, &error);
  if (cells.empty()) return fail(error);
  if (!caption(b, cells, ink, border)) return fail("the caption does not fit in " + std::to_string(row.width) + "x" +
                                                   std::to_string(row.height));
  return {std::move(b), {}};
}

}  // namespace kethra::resgen
