#pragma once
// Draws one template image from its catalogue row: a framed tile in the
// row's style and look with its caption in the Unifont glyphs, or a suit,
// rank, mark, blank slot or floor box. Every tile has a light top-left and a
// dark bottom-right edge, so its corners never share one colour and no pixel
// of it is transparent to the picture search.
#include <optional>
#include <string>

#include "component/imaging/bitmap.h"
#include "resources/catalogue.h"
#include "tools/resgen/unifont.h"

namespace kethra::resgen {

struct Painted {
  imaging::Bitmap image;
  std::string error;  // empty on success
};

Painted paint_template(const resources::TemplateRow& row, const Unifont& font);

// The Unifont cells of a GBK text, one per character; empty with the reason
// when a character has no glyph or the text is not valid GBK.
std::vector<const CellGlyph*> shape_text(const Unifont& font, std::string_view gbk, std::string* error);

}  // namespace kethra::resgen
