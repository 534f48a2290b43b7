/*
 * Supplies the pictures and glyphs the practice game is drawn with, and the pixel work that puts
 * them into a frame. Template images are decoded on first request and kept in a cache; the
 * dictionaries are loaded together on the first call of resource_looks() and shared from then on.
 * The path builders turn a card, rank, suit or skill into a file name for image() to look up. A
 * file that is not found becomes an empty bitmap or an empty dictionary, with no error reported.
 */
#include "sim/looks.h"

#include <set>

#include "component/imaging/bmp.h"
#include "resources/resource_files.h"

namespace kethra::sim {
namespace {

std::shared_ptr<const imaging::Dictionary> load_dictionary(std::string_view name) {
  auto d = std::make_shared<imaging::Dictionary>();
  if (const auto* file = resources::find_resource_file(name))
    *d = imaging::parse_dictionary(
        std::string_view(reinterpret_cast<const char*>(file->bytes.data()), file->bytes.size()));
  return d;
}

// Copies the glyphs, so the result does not depend on the parts staying alive. The first part that
// holds a character wins, which makes the order of `parts` matter.
std::shared_ptr<const imaging::Dictionary> merged(std::initializer_list<const imaging::Dictionary*> parts) {
  auto d = std::make_shared<imaging::Dictionary>();
  std::set<std::string> seen;
  for (const auto* part : parts)
    for (const auto& g : part->glyphs)
      if (seen.insert(g.character).second) d->glyphs.push_back(g);
  return d;
}

}  // namespace

// The lock is held while decoding, so two threads cannot decode the same path twice. The reference
// outlives the lock because entries are never replaced or erased while this object lives.
const imaging::Bitmap& ResourceTemplates::image(std::string_view path) const {
  std::lock_guard lock(mutex_);
  auto it = cache_.find(path);
  if (it == cache_.end()) {
    auto bitmap = std::make_unique<imaging::Bitmap>();
    if (const auto* file = resources::find_resource_file(path)) {
      auto read = imaging::decode_bmp(file->bytes);
      // A picture that does not decode stays empty and is cached like a good one, so a bad path is
      // tried just once.
      if (read.ok()) *bitmap = std::move(read.bitmap);
    }
    it = cache_.emplace(std::string(path), std::move(bitmap)).first;
  }
  return *it->second;
}

// Digits for captions, where the dictionaries hold none: 5 x 7, one row a
// byte, the high bit of the five the left pixel.
imaging::Dictionary caption_digits() {
  static constexpr std::uint8_t rows[10][7] = {
      {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
      {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
      {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
      {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
      {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
  imaging::Dictionary d;
  for (int digit = 0; digit < 10; ++digit) {
    imaging::Glyph g{std::string(1, static_cast<char>('0' + digit)), 5, 7, {}};
    // Bits are stored row by row: x = 0 takes bit 4 of the row's byte, x = 4 takes bit 0.
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 5; ++x) g.bits.push_back((rows[digit][y] >> (4 - x)) & 1);
    d.glyphs.push_back(std::move(g));
  }
  return d;
}

const Looks& resource_looks() {
  static const Looks looks = [] {
    Looks l{std::make_shared<ResourceTemplates>(), load_dictionary("1.txt"), load_dictionary("2.txt"),
            load_dictionary("3.txt"), nullptr};
    static const imaging::Dictionary digits = caption_digits();
    // The caption digits come first, so they win over digit glyphs of another size in the three
    // dictionaries.
    l.labels = merged({&digits, l.prompts.get(), l.items.get(), l.counts.get()});
    return l;
  }();
  return looks;
}

// Measured on the idle picture; hover_path does not change the rectangle.
imaging::Rect rect_of(const Placement& placement, const TemplateSource& templates) {
  const auto& image = templates.image(placement.path);
  return {placement.x, placement.y, placement.x + image.width(), placement.y + image.height()};
}

void fill(imaging::Bitmap& target, const imaging::Rect& area, imaging::Pixel colour) {
  int l = std::max(area.left, 0), t = std::max(area.top, 0);
  int r = std::min(area.right, target.width()), b = std::min(area.bottom, target.height());
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) target.at(x, y) = colour;
}

void blit(imaging::Bitmap& target, const imaging::Bitmap& picture, int x, int y) {
  for (int py = 0; py < picture.height(); ++py)
    for (int px = 0; px < picture.width(); ++px)
      if (target.contains(x + px, y + py)) target.at(x + px, y + py) = picture.at(px, py);
}

// Two names have a single unnumbered picture and 药 has just the first one, so `raised` is ignored
// for them. Any other name follows it: 杀 raised gives 杀2.bmp.
std::string card_template(std::string_view name, bool raised) {
  std::string base = "图片\\游戏中\\牌\\" + std::string(name);
  if (name == "休养生息" || name == "武器") return base + ".bmp";
  if (name == "药") return base + "1.bmp";
  return base + (raised ? "2.bmp" : "1.bmp");
}

std::string rank_template(bool red, std::string_view rank) {
  return std::string("图片\\游戏中\\牌\\") + (red ? "红" : "黑") + std::string(rank) + ".bmp";
}

std::string suit_template(std::string_view suit) { return "图片\\游戏中\\牌\\" + std::string(suit) + ".bmp"; }

std::string skill_template(std::string_view name, bool active) {
  std::string base = "图片\\游戏中\\技能\\" + std::string(name);
  if (name == "三板斧" || name == "攻心" || name == "非攻" || name == "魅惑") return base + ".bmp";
  const bool has_second = name == "傲剑" || name == "侠胆" || name == "绝杀";
  return base + (active && has_second ? "2.bmp" : "1.bmp");
}

// Cards are 88 wide at a pitch of 95, which leaves 7 pixels between them. Slot 1 spans x 210 to
// 298, slot 6 spans 685 to 773.
imaging::Rect hand_card_rect(int slot) {
  int x0 = 210 + 95 * (slot - 1);
  return {x0, 540, x0 + 88, 682};
}

Point skill_position(int k) { return {180 + 80 * (k - 1), 692}; }

}  // namespace kethra::sim
