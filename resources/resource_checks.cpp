/*
 * Tests whether catalogue, template images and dictionaries fit together, using the same search
 * settings and the same reader values the catalogue gives. Each check returns its faults as
 * readable lines and carries on after one, so a single run shows problems in many rows; an empty
 * list means that it found none. check_resources runs the checks and joins their lists. Images
 * refer to their catalogue rows by pointer, so the rows must stay in place while the checks run.
 */
#include "resources/resource_checks.h"

#include <algorithm>
#include <map>

#include "component/imaging/color.h"
#include "component/imaging/ocr.h"
#include "component/imaging/picture_search.h"
#include "resources/text_layout.h"

namespace kethra::resources {
namespace {

using imaging::Bitmap;
using imaging::Pixel;
using imaging::Rect;

imaging::SearchParams params_of(Search search) {
  SearchSettings s = settings_of(search);
  auto tolerance = imaging::parse_tolerance(s.tolerance);
  return imaging::SearchParams{tolerance.value_or(imaging::ColorTolerance{}), s.similarity, s.direction};
}

// The settings a template is searched with; ClickTemplate's when it is not
// searched at all, so that unsearched templates keep the rules too.
std::vector<Search> searches_of(const TemplateRow& row) {
  // Each setting is listed once, so a template with five regions of the same search is tested once
  // and not five times.
  std::vector<Search> result;
  for (const Region& r : row.regions)
    if (std::find(result.begin(), result.end(), r.search) == result.end()) result.push_back(r.search);
  if (result.empty()) result.push_back(Search::find_pic_ex);
  return result;
}

std::string describe(const Region& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height) + " " + r.routine;
}

// Packs each pixel into one 0xRRGGBB number and counts it. The map is sorted and max_element keeps
// the first maximum, so a tie goes to the smaller number: the result does not depend on pixel
// order. The bitmap must have at least one pixel, or there is no best entry to read.
Pixel most_common_colour(const Bitmap& b) {
  std::map<std::uint32_t, int> counts;
  for (const Pixel& p : b.pixels()) ++counts[(p.r << 16) | (p.g << 8) | p.b];
  auto best = std::max_element(counts.begin(), counts.end(),
                               [](const auto& a, const auto& b) { return a.second < b.second; });
  return imaging::rgb(best->first);
}

std::string text_name(const OcrText& t) { return "text '" + t.text + "'"; }

}  // namespace

std::vector<std::string> check_sizes(const std::vector<TemplateImage>& images) {
  std::vector<std::string> faults;
  for (const TemplateImage& t : images)
    if (t.image.width() != t.row->width || t.image.height() != t.row->height)
      faults.push_back(t.row->path() + ": image is " + std::to_string(t.image.width()) + "x" +
                       std::to_string(t.image.height()) + ", the catalogue says " + std::to_string(t.row->width) +
                       "x" + std::to_string(t.row->height));
  return faults;
}

// A template exactly as large as its region still fits, in a single position.
std::vector<std::string> check_fit(const Catalogue& catalogue) {
  std::vector<std::string> faults;
  for (const TemplateRow& row : catalogue.templates)
    for (const Region& r : row.regions)
      if (row.width > r.width || row.height > r.height)
        faults.push_back(row.path() + " (" + std::to_string(row.width) + "x" + std::to_string(row.height) +
                         ") does not fit in " + describe(r));
  return faults;
}

// A template found inside another one's picture would make a flow take one button for the other.
// Each ordered pair is tried, because a small picture may lie within a large one but not the
// reverse.
std::vector<std::string> check_no_cross_match(const std::vector<TemplateImage>& images) {
  std::vector<std::string> faults;
  std::vector<imaging::Template> prepared;
  // Prepared once up front, with prepared[i] belonging to images[i]. The vector is complete before
  // the loop below takes addresses of its elements.
  prepared.reserve(images.size());
  for (const TemplateImage& t : images) prepared.emplace_back(t.image);
  for (std::size_t a = 0; a < images.size(); ++a) {
    const imaging::Template* list[] = {&prepared[a]};
    for (Search search : searches_of(*images[a].row)) {
      imaging::SearchParams params = params_of(search);
      for (std::size_t b = 0; b < images.size(); ++b) {
        if (a == b) continue;
        const Bitmap& screen = images[b].image;
        // A template larger than the other picture in either direction has no position there.
        if (screen.width() < prepared[a].width() || screen.height() < prepared[a].height()) continue;
        auto hits = imaging::find_pictures(screen, Rect{0, 0, screen.width(), screen.height()}, list, params);
        // Only the first hit is named, so a pair gives at most one fault per search setting.
        if (!hits.empty())
          faults.push_back(images[a].row->path() + " matches inside " + images[b].row->path() + " at " +
                           std::to_string(hits.front().x) + "," + std::to_string(hits.front().y));
      }
    }
  }
  return faults;
}

// A template that matches a single flat colour would be found on empty parts of the screen. Tried
// are black, white, mid grey and the picture's own most frequent colour, which is often its
// background and so the likeliest to match.
std::vector<std::string> check_no_plain_match(const std::vector<TemplateImage>& images) {
  std::vector<std::string> faults;
  const Pixel fixed[] = {imaging::rgb(0x000000), imaging::rgb(0xffffff), imaging::rgb(0x808080)};
  for (const TemplateImage& t : images) {
    imaging::Template prepared(t.image);
    const imaging::Template* list[] = {&prepared};
    std::vector<Pixel> colours(std::begin(fixed), std::end(fixed));
    colours.push_back(most_common_colour(t.image));
    for (Search search : searches_of(*t.row))
      for (Pixel c : colours) {
        // As large as the template, so there is exactly one position to compare.
        Bitmap plain(t.image.width(), t.image.height(), c);
        if (!imaging::find_pictures(plain, Rect{0, 0, plain.width(), plain.height()}, list, params_of(search)).empty())
          faults.push_back(t.row->path() + " matches a plain area of " + imaging::format_color(c));
      }
  }
  return faults;
}

// Looks for template pixels that a text's colour spec would accept as ink, since such pixels could
// be read as parts of characters when they lie in a text region.
std::vector<std::string> check_text_ink(const std::vector<TemplateImage>& images, const Catalogue& catalogue) {
  std::vector<std::string> faults;
  std::vector<std::pair<std::string, imaging::ColorSpec>> specs;
  for (const OcrText& t : catalogue.texts) {
    bool seen = false;
    for (const auto& s : specs) seen = seen || (s.first == t.colours);
    if (seen) continue;
    auto spec = imaging::parse_color_spec(t.colours);
    if (!spec) {
      faults.push_back(text_name(t) + ": bad colour spec " + t.colours);
      continue;
    }
    // Widened by the slack that belongs to the text's similarity, so colours close to the spec
    // count as ink too.
    specs.emplace_back(t.colours, spec->widened(imaging::similarity_slack(t.similarity)));
  }
  for (const TemplateImage& t : images)
    for (const auto& [name, spec] : specs) {
      // Stops at the first matching pixel: one fault for each template and spec, however many
      // pixels match.
      auto it = std::find_if(t.image.pixels().begin(), t.image.pixels().end(),
                             [&spec = spec](const Pixel& p) { return spec.matches(p); });
      if (it != t.image.pixels().end())
        faults.push_back(t.row->path() + ": colour " + imaging::format_color(*it) + " reads as ink of " + name);
    }
  return faults;
}

// Draws each text into each of its regions as a screen would show it, reads it with the text's own
// spec, similarity and dictionary, and expects the same string back.
std::vector<std::string> check_read_back(const Catalogue& catalogue,
                                         const std::vector<imaging::Dictionary>& dictionaries) {
  std::vector<std::string> faults;
  for (const OcrText& t : catalogue.texts) {
    if (t.dictionary >= static_cast<int>(dictionaries.size())) {
      faults.push_back(text_name(t) + ": no dictionary " + std::to_string(t.dictionary));
      continue;
    }
    const imaging::Dictionary& dictionary = dictionaries[static_cast<std::size_t>(t.dictionary)];
    auto spec = imaging::parse_color_spec(t.colours);
    auto ink = imaging::parse_color(t.ink());
    if (!spec || !ink) {
      faults.push_back(text_name(t) + ": bad colour spec " + t.colours);
      continue;
    }
    for (const Region& r : t.regions) {
      // A fresh screen for each region, so nothing drawn for an earlier one can be read along with
      // it.
      Bitmap screen(kScreenWidth, kScreenHeight, imaging::rgb(0x101418));
      bool reward = t.dictionary != 0;
      // Prompts of dictionary 0 keep 2 pixels free on both sides: a region with left 50 and width
      // 100 gives x 52 and width 96, ending at 148. Texts of the other dictionaries take the
      // reward layout's position and line width.
      int x = reward ? reward_text_left(r.left) : r.left + 2;
      int width = reward ? kRewardLineWidth : r.width - 4;
      auto lines = wrap_text(dictionary, t.text, width);
      int y = r.top + 2;
      if (t.dictionary == 2) y = r.bottom() - line_height(dictionary) - 2;  // counts below the name
      int bottom = draw_lines(screen, dictionary, lines, x, y, *ink);
      // Checked before reading, so a text that is too tall is reported as not fitting and not as a
      // misreading. No lines at all counts as not fitting too.
      if (bottom > r.bottom() || lines.empty()) {
        faults.push_back(text_name(t) + " does not fit in " + describe(r));
        continue;
      }
      // Rect takes right and bottom edges here, not the region's width and height.
      std::string read = imaging::ocr(screen, Rect{r.left, r.top, r.right(), r.bottom()}, *spec, t.similarity,
                                      dictionary);
      // The comparison is exact, so a text wrapped over several lines must come back as one string
      // without additions.
      if (read != t.text) faults.push_back(text_name(t) + " reads back as '" + read + "' in " + describe(r));
    }
  }
  return faults;
}

std::vector<std::string> check_resources(const Catalogue& catalogue, const std::vector<TemplateImage>& images,
                                         const std::vector<imaging::Dictionary>& dictionaries) {
  std::vector<std::string> faults;
  // The braced list is evaluated completely, from left to right, before the loop starts. All
  // checks therefore run even when the first finds faults, and the faults come out in this order.
  for (auto part : {check_sizes(images), check_fit(catalogue), check_no_cross_match(images),
                    check_no_plain_match(images), check_text_ink(images, catalogue),
                    check_read_back(catalogue, dictionaries)})
    faults.insert(faults.end(), part.begin(), part.end());
  return faults;
}

}  // namespace kethra::resources
