// FindPic and its sisters, picture sizes and Capture.
#include "component/imaging/bmp.h"
#include "component/imaging/picture_search.h"
#include "component/methods/arguments.h"
#include "component/methods/handlers.h"
#include "component/native_path.h"
#include "platform/text.h"

namespace kethra::component::handlers {
namespace {

// The templates of a "|"-joined path list, each path resolved against SetPath's
// folder. A path that cannot be read keeps its place (hit indices are list
// positions) and sets FileFailed.
std::vector<std::shared_ptr<const imaging::Template>> load_templates(Component& self, const std::string& list) {
  std::string joined;
  for (const std::string& piece : platform::split_text(list, "|")) {
    if (!joined.empty()) joined += '|';
    joined += self.resolve(piece);
  }
  std::string error;
  auto templates = self.templates().get_list(joined, &error);
  for (const auto& t : templates)
    if (!t) self.fail(Error::FileFailed);
  if (templates.empty()) self.fail(Error::FileFailed);
  return templates;
}

// Every hit of the list inside the rectangle, in client coordinates.
std::optional<std::vector<imaging::Hit>> search(Component& self, std::span<Value> args, bool first_only) {
  auto tolerance = imaging::parse_tolerance(args[5].text);
  if (!tolerance) {
    self.fail(Error::BadArgument);
    return std::nullopt;
  }
  auto templates = load_templates(self, args[4].text);
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return std::nullopt;
  imaging::SearchParams params{*tolerance, args[6].d, args[7].i};
  const imaging::Rect all{0, 0, grab->pixels.width(), grab->pixels.height()};
  auto pointers = imaging::template_pointers(templates);
  std::vector<imaging::Hit> hits;
  if (first_only) {
    if (auto hit = imaging::find_first_picture(grab->pixels, all, pointers, params)) hits.push_back(*hit);
  } else {
    hits = imaging::find_pictures(grab->pixels, all, pointers, params);
  }
  for (auto& hit : hits) {
    hit.x += grab->left;
    hit.y += grab->top;
  }
  if (Display* display = self.display()) {
    std::vector<std::string> paths;
    for (const std::string& piece : platform::split_text(args[4].text, "|")) paths.push_back(self.resolve(piece));
    const imaging::Rect searched{grab->left, grab->top, grab->left + grab->pixels.width(),
                                 grab->top + grab->pixels.height()};
    display->note_search(paths, searched, static_cast<int>(hits.size()));
  }
  return hits;
}

}  // namespace

// The index of the first template found, its hit in the out-arguments; -1 and
// (-1, -1) when none is found or the search cannot run.
Value find_pic(Component& self, std::span<Value> args) {
  args[8].i = args[9].i = -1;
  auto hits = search(self, args, true);
  if (!hits || hits->empty()) return int_result(-1);
  args[8].i = hits->front().x;
  args[9].i = hits->front().y;
  return int_result(hits->front().template_index);
}

Value find_pic_ex(Component& self, std::span<Value> args) {
  auto hits = search(self, args, false);
  if (!hits) return text_result("");
  return text_result(imaging::format_hits(*hits));
}

// "index|x|y" of the first hit, "-1|-1|-1" when there is none.
Value find_pic_e(Component& self, std::span<Value> args) {
  auto hits = search(self, args, true);
  if (!hits || hits->empty()) return text_result("-1|-1|-1");
  const auto& h = hits->front();
  return text_result(std::to_string(h.template_index) + "|" + std::to_string(h.x) + "|" + std::to_string(h.y));
}

// "width,height" of a picture file.
Value get_pic_size(Component& self, std::span<Value> args) {
  auto picture = self.templates().get(self.resolve(args[0].text));
  if (!picture) {
    self.fail(Error::FileFailed);
    return text_result("");
  }
  return text_result(std::to_string(picture->width()) + "," + std::to_string(picture->height()));
}

// Loads the pictures of a path list into the cache ahead of the searches.
Value load_pic(Component& self, std::span<Value> args) {
  auto templates = load_templates(self, args[0].text);
  for (const auto& t : templates)
    if (!t) return ok_result(false);
  return ok_result(!templates.empty());
}

// The cache keeps no single-file eviction; dropping it all is always safe,
// the pictures load again on their next use.
Value free_pic(Component& self, std::span<Value>) {
  self.templates().clear();
  return ok_result(true);
}

// The rectangle as a 24-bit BMP file; the folder must exist.
Value capture(Component& self, std::span<Value> args) {
  auto grab = self.grab(rect_from(args, 0));
  if (!grab) return ok_result(false);
  if (args[4].text.empty()) return ok_result(self.fail(Error::BadArgument));
  if (!imaging::write_bmp_file(native_path(self.resolve(args[4].text)), grab->pixels, imaging::BmpDepth::bgr24))
    return ok_result(self.fail(Error::FileFailed));
  return ok_result(true);
}

}  // namespace kethra::component::handlers
