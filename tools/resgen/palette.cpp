/*
 * Decides which colours a template is painted with. A row is first mapped to a style, from its
 * kind or else its folder, and the style's base colours are then adjusted for the look. Only the
 * normal colours are stored, so changing a base entry changes the highlighted, greyed and dark
 * tiles of that style as well. The arithmetic is in whole numbers, so the results are the same on
 * every run.
 */
#include "tools/resgen/palette.h"

#include <algorithm>

namespace kethra::resgen {
namespace {

using imaging::Pixel;
using imaging::rgb;
using resources::Kind;
using resources::Look;

// Each entry follows Palette's field order: fill, text, light edge, dark edge. A new style needs a
// line here, or it gets the default palette at the end.
Palette base(Style style) {
  switch (style) {
    case Style::city: return {rgb(0x8b5a2b), rgb(0xffeecc), rgb(0xc89060), rgb(0x4a2a10)};
    case Style::battle: return {rgb(0x2a4a7a), rgb(0xf4f8ff), rgb(0x7090c8), rgb(0x101c30)};
    case Style::team: return {rgb(0x2d6a3a), rgb(0xf0fff0), rgb(0x68a870), rgb(0x10301a)};
    case Style::arena: return {rgb(0x7a2a2a), rgb(0xfff0e0), rgb(0xb86a60), rgb(0x300c0c)};
    case Style::tower: return {rgb(0x5a3a7a), rgb(0xf8e8ff), rgb(0x9478b8), rgb(0x24143a)};
    case Style::stage: return {rgb(0x2a6a6a), rgb(0xe8ffff), rgb(0x68a8a8), rgb(0x0c3030)};
    case Style::dialog: return {rgb(0xd0d8e0), rgb(0x203040), rgb(0xffffff), rgb(0x607080)};
    case Style::group: return {rgb(0xa6441a), rgb(0xfff4e0), rgb(0xd8885a), rgb(0x4a1a06)};
    case Style::card: return {rgb(0xf0e6d0), rgb(0x202020), rgb(0xffffff), rgb(0x806040)};
    case Style::blank: return {rgb(0x2e2e34), rgb(0x6a6a74), rgb(0x8a8a94), rgb(0x18181c)};
    case Style::rank: return {rgb(0xfafafa), rgb(0x101010), rgb(0xe0e0e0), rgb(0x8a8a8a)};
    case Style::enemy: return {rgb(0x370209), rgb(0xffd0d0), rgb(0x8a3040), rgb(0x1a0004)};
    case Style::friendly: return {rgb(0x8abc63), rgb(0x183010), rgb(0xc0e8a0), rgb(0x3a5a20)};
    case Style::seal: return {rgb(0x9a1010), rgb(0xffe0a0), rgb(0xd05050), rgb(0x400404)};
    case Style::skill: return {rgb(0x3a2a5a), rgb(0xe0f0ff), rgb(0x7868a8), rgb(0x160c28)};
    case Style::banner: return {rgb(0x1e2a3a), rgb(0xe8e0c8), rgb(0x4a5a70), rgb(0x0a1018)};
    case Style::floor: return {rgb(0x5a3a7a), rgb(0xffffff), rgb(0xb8a0d8), rgb(0x24143a)};
  }
  return {};
}

std::uint8_t clamp(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// A weighted mean per channel, rounded down. Mixing 35 percent of 255 into 42 gives (42 * 65 + 255
// * 35) / 100 = 116.
Pixel blend(Pixel a, Pixel b, int percent_b) {
  auto mix = [&](int x, int y) { return clamp((x * (100 - percent_b) + y * percent_b) / 100); };
  return Pixel{mix(a.b, b.b), mix(a.g, b.g), mix(a.r, b.r), 255};
}

// The weights follow the eye's sensitivity to red, green and blue and add up to 100, so white
// stays 255. The battle fill 2a4a7a becomes 69 in all three channels.
Pixel grey(Pixel p) {
  std::uint8_t v = clamp((p.r * 30 + p.g * 59 + p.b * 11) / 100);
  return Pixel{v, v, v, 255};
}

Pixel halve(Pixel p) { return Pixel{static_cast<std::uint8_t>(p.b / 2), static_cast<std::uint8_t>(p.g / 2),
                                    static_cast<std::uint8_t>(p.r / 2), 255}; }

}  // namespace

Style style_of(const resources::TemplateRow& row) {
  switch (row.kind) {
    case Kind::dialog: return Style::dialog;
    case Kind::group: return Style::group;
    case Kind::card: return Style::card;
    case Kind::blank: return Style::blank;
    case Kind::suit:
    case Kind::rank: return Style::rank;
    // Enemy and friendly marks are told apart by caption; any other mark is drawn as a seal.
    case Kind::mark:
      if (row.caption == "敌") return Style::enemy;
      if (row.caption == "友") return Style::friendly;
      return Style::seal;
    case Kind::skill: return Style::skill;
    case Kind::banner: return Style::banner;
    case Kind::floor: return Style::floor;
    case Kind::button:
    case Kind::icon: break;
  }
  // Only buttons and icons get this far. The battle folder is matched by its beginning, so its
  // subfolders count too, while the others must match exactly. A folder not named here gets the
  // city style.
  const std::string& f = row.folder;
  if (f.rfind("图片\\游戏中", 0) == 0) return Style::battle;
  if (f == "图片\\组队") return Style::team;
  if (f == "图片\\逐鹿台") return Style::arena;
  if (f == "图片\\通天塔") return Style::tower;
  if (f == "图片\\闯关刷图") return Style::stage;
  return Style::city;
}

Palette palette_of(Style style, Look look) {
  Palette p = base(style);
  switch (look) {
    case Look::normal: return p;
    case Look::highlighted:
      // The fill moves towards pale yellow and the light edge halfway to white; text and dark edge
      // stay as they are.
      return {blend(p.fill, rgb(0xffe8a0), 35), p.text, blend(p.light, rgb(0xffffff), 50), p.dark};
    case Look::greyed: {
      Pixel fill = grey(p.fill);
      // The text grey depends on the fill so that it remains readable. The card fill turns into
      // 230, above 0x80, and gets the darker 707070; the battle fill's 69 gets the lighter a0a0a0.
      Pixel text = fill.r > 0x80 ? rgb(0x707070) : rgb(0xa0a0a0);
      return {fill, text, grey(p.light), grey(p.dark)};
    }
    // Text and edges are halved along with the fill, so the whole tile dims evenly: the city fill
    // 8b5a2b becomes 452d15.
    case Look::dark: return {halve(p.fill), halve(p.text), halve(p.light), halve(p.dark)};
  }
  return p;
}

}  // namespace kethra::resgen
