#pragma once
// The colours of every drawing style and look. One table of base colours per
// style; the looks are derived from it the same way for every style.
//
// No colour here may read as ink of the assistant's text colours (the prompt
// line's "ffd75c", "ff3030", "7edf1f", the rewards' "b3ad74" and "fafa96"):
// buttons share the screen with those texts. The generator checks it.
#include <string_view>

#include "component/imaging/bitmap.h"
#include "resources/catalogue.h"

namespace kethra::resgen {

struct Palette {
  imaging::Pixel fill, text, light, dark;  // light: top/left edge, dark: bottom/right edge
};

enum class Style { city, battle, team, arena, tower, stage, dialog, group, card, blank, rank, enemy, friendly, seal,
                   skill, banner, floor };

// The style a template is drawn in: its kind, and for buttons and icons its folder.
Style style_of(const resources::TemplateRow& row);
Palette palette_of(Style style, resources::Look look);

}  // namespace kethra::resgen
