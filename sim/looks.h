#pragma once
// The pictures the practice game draws with: the template images and the
// three dictionaries that the assistant unpacks, taken from the embedded
// resource files, so the game shows exactly what the assistant looks for.
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <string_view>

#include "component/imaging/bitmap.h"
#include "component/imaging/dictionary.h"
#include "sim/layout.h"

namespace kethra::sim {

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  // The image for a path relative to the resource folder ("图片\主城1.bmp");
  // an empty bitmap when there is none.
  virtual const imaging::Bitmap& image(std::string_view path) const = 0;
};

// Templates decoded once from the embedded resource files. Thread-safe.
class ResourceTemplates final : public TemplateSource {
 public:
  const imaging::Bitmap& image(std::string_view path) const override;

 private:
  mutable std::mutex mutex_;
  mutable std::map<std::string, std::unique_ptr<imaging::Bitmap>, std::less<>> cache_;
};

struct Looks {
  std::shared_ptr<const TemplateSource> templates;
  std::shared_ptr<const imaging::Dictionary> prompts;  // 1.txt: prompts and labels
  std::shared_ptr<const imaging::Dictionary> items;    // 2.txt: reward item names
  std::shared_ptr<const imaging::Dictionary> counts;   // 3.txt: reward counts
  // Every glyph of the three, for captions nobody reads (titles, numbers).
  std::shared_ptr<const imaging::Dictionary> labels;
};

// The embedded resources, loaded once.
const Looks& resource_looks();

// The rectangle a placement covers with its template's size.
imaging::Rect rect_of(const Placement& placement, const TemplateSource& templates);
inline bool inside(const imaging::Rect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Fills `area` (clipped) with a colour.
void fill(imaging::Bitmap& target, const imaging::Rect& area, imaging::Pixel colour);
// Copies a picture with its top-left at (x, y), pixel-exact, clipped.
void blit(imaging::Bitmap& target, const imaging::Bitmap& picture, int x, int y);

// Template paths of the battle table's changing parts.
std::string card_template(std::string_view name, bool raised);
std::string rank_template(bool red, std::string_view rank);
std::string suit_template(std::string_view suit);
std::string skill_template(std::string_view name, bool active);
// Where hand card i (1-based) and skill k (1-based) are drawn.
imaging::Rect hand_card_rect(int slot);
Point skill_position(int k);
// Card parts, relative to the card's rectangle.
inline constexpr Point kRankOffset{3, 1};
inline constexpr Point kSuitOffset{3, 21};
inline constexpr Point kNameOffset{4, 72};
inline constexpr Point kRaisedOffset{4, 115};

}  // namespace kethra::sim
