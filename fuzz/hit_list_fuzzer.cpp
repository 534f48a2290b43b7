// FindPicEx's hit list as the play layer reads it: the component searches a
// screen drawn from the bytes for templates written as files, and every point
// the play layer takes from its answer lies inside the searched region (the
// region clamped to the window's client area), one point per hit. Any other
// text the play layer might be handed parses without a fault and gives at
// most one point per entry.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "component/component.h"
#include "component/display.h"
#include "component/imaging/bmp.h"
#include "component/imaging/picture_search.h"
#include "component/methods/handlers.h"
#include "component/methods/method.h"
#include "fuzz/temp_drive.h"
#include "platform/files.h"
#include "play/primitives.h"

using namespace kethra;
using imaging::Bitmap;
using imaging::Pixel;
using imaging::Rect;

namespace {

constexpr int kMaxScreenSide = 48;
constexpr int kMaxTemplateSide = 10;
constexpr int kMaxTemplates = 3;
constexpr std::size_t kMaxTextBytes = 200;

// A window whose client area is the bitmap.
class Screen final : public component::Display {
 public:
  explicit Screen(Bitmap pixels) : pixels_(std::move(pixels)) {}
  bool alive() const override { return true; }
  int client_width() const override { return pixels_.width(); }
  int client_height() const override { return pixels_.height(); }
  bool capture(const Rect& area, Bitmap& out) override {
    out = Bitmap(area.width(), area.height());
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) out.at(x, y) = pixels_.at(area.left + x, area.top + y);
    return !out.empty();
  }

 private:
  Bitmap pixels_;
};

// Few colours, so that matches and transparent corners are common.
Pixel take_pixel(FuzzedDataProvider& in) {
  static constexpr std::uint32_t kPalette[] = {0x000000, 0xffffff, 0xff0000, 0x0000ff};
  if (in.ConsumeBool()) return imaging::rgb(kPalette[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPalette) - 1)]);
  return imaging::rgb(in.ConsumeIntegral<std::uint32_t>() & 0xffffff);
}

Bitmap take_bitmap(FuzzedDataProvider& in, int min_side, int max_side) {
  const int w = in.ConsumeIntegralInRange(min_side, max_side), h = in.ConsumeIntegralInRange(min_side, max_side);
  Bitmap bitmap(w, h);
  for (Pixel& p : bitmap.pixels()) p = take_pixel(in);
  return bitmap;
}

void write_bytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::size_t entries_of(const std::string& text) {
  return text.empty() ? 0 : static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path& folder = fuzz::map_temp_drive("kethra-fuzz-hits");
  FuzzedDataProvider in(data, size);

  // Any text: no fault, at most one point per entry.
  const std::string text = in.ConsumeRandomLengthString(kMaxTextBytes);
  if (play::parse_hit_list(text).size() > entries_of(text)) std::abort();

  // The component's own answer for a search.
  const int count = in.ConsumeIntegralInRange(1, kMaxTemplates);
  std::string path_list;
  for (int i = 0; i < count; ++i) {
    const std::string name = "t" + std::to_string(i) + ".bmp";
    if (in.ConsumeIntegralInRange(0, 7) == 0) {
      std::filesystem::remove(folder / name);  // a template file that is missing
    } else {
      write_bytes(folder / name, imaging::encode_bmp(take_bitmap(in, 1, kMaxTemplateSide)));
    }
    if (i > 0) path_list += '|';
    path_list += "X:\\" + name;
  }
  const int limit = 2 * kMaxScreenSide;
  Rect region{in.ConsumeIntegralInRange(-limit, limit), in.ConsumeIntegralInRange(-limit, limit),
              in.ConsumeIntegralInRange(-limit, limit), in.ConsumeIntegralInRange(-limit, limit)};
  if (in.ConsumeIntegralInRange(0, 15) == 0)
    region = {std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
              std::numeric_limits<int>::max()};
  char tolerance[8];
  std::snprintf(tolerance, sizeof tolerance, "%06x", in.ConsumeIntegral<std::uint32_t>() & 0x3f3f3f);
  const double similarity = in.ConsumeProbability<double>();
  const int direction = in.ConsumeIntegralInRange(-1, 4);
  const Bitmap screen = take_bitmap(in, 1, kMaxScreenSide);
  const int width = screen.width(), height = screen.height();

  component::Component component;
  component.bind(component::Binding{1, std::make_shared<Screen>(screen), nullptr});
  std::vector<component::Value> args = {
      component::Value::of_int(region.left),  component::Value::of_int(region.top),
      component::Value::of_int(region.right), component::Value::of_int(region.bottom),
      component::Value::of_text(path_list),   component::Value::of_text(tolerance),
      component::Value::of_double(similarity), component::Value::of_int(direction)};
  const std::string answer = component::handlers::find_pic_ex(component, args).text;

  const Rect searched = imaging::clamp_region(region, width, height);
  const std::vector<play::Point> hits = play::parse_hit_list(answer);
  if (hits.size() != entries_of(answer)) std::abort();
  for (const play::Point& hit : hits) {
    if (hit.x < searched.left || hit.y < searched.top || hit.x >= searched.right || hit.y >= searched.bottom)
      std::abort();
  }
  return 0;
}
