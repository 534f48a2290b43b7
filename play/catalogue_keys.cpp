/*
 * Resolves a routine key against the catalogue into what a screen search needs: template paths
 * with their regions, or a dictionary, colours, similarity and regions. Both lookups keep the rows
 * that have a region for the routine, then require the rows they use to agree, because one result
 * carries a single set of regions. A missing or conflicting row ends in a CatalogueError that
 * names the key through describe. Templates and Texts run the same lookups on the session's data.
 */
#include "play/catalogue_keys.h"

#include "platform/text.h"
#include "play/session.h"

namespace kethra::play {
namespace {

// An empty select gives no pieces at all, which find_templates takes as a wish for every template
// of the routine.
std::vector<std::string> pieces_of(std::string_view select) {
  if (select.empty()) return {};
  return platform::split_text(select, "|");
}

// The row's regions for the routine, in catalogue order.
std::vector<resources::Region> regions_for(const std::vector<resources::Region>& regions,
                                           std::string_view routine) {
  std::vector<resources::Region> found;
  for (const resources::Region& region : regions) {
    if (region.routine == routine) found.push_back(region);
  }
  return found;
}

// Compares position, size and search settings pair by pair, so the same regions in another order
// count as different. The routine is left out because both lists were already filtered by it.
bool same_places(const std::vector<resources::Region>& a, const std::vector<resources::Region>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].width != b[i].width ||
        a[i].height != b[i].height || a[i].search != b[i].search) {
      return false;
    }
  }
  return true;
}

const resources::Region& region_at(const std::vector<resources::Region>& regions, std::size_t index,
                                   const std::string& what) {
  if (index >= regions.size()) {
    // The message counts from 1 while the index counts from 0: a failed index 0 is reported as
    // region 1.
    throw CatalogueError("the catalogue gives " + what + " no region " + std::to_string(index + 1));
  }
  return regions[index];
}

}  // namespace

const resources::Region& TemplateSearch::region(std::size_t index) const {
  return region_at(regions, index, "these templates");
}

const resources::Region& TextArea::region(std::size_t index) const {
  return region_at(regions, index, "this text");
}

std::string describe(const TemplateKey& key) {
  std::string text(key.routine);
  if (!key.select.empty()) text += "|" + std::string(key.select);
  return text;
}

std::string describe(const TextKey& key) {
  return std::string(key.routine) + "#" + std::to_string(key.dictionary);
}

TemplateSearch find_templates(const resources::Catalogue& catalogue, const std::string& resource_folder,
                              const TemplateKey& key) {
  // Rows of the routine: those the catalogue searches for it.
  std::vector<const resources::TemplateRow*> rows;
  // A row belongs to the routine only through its regions; one without a region for it is passed
  // over even if its name or caption would match.
  for (const resources::TemplateRow& row : catalogue.templates) {
    if (!regions_for(row.regions, key.routine).empty()) rows.push_back(&row);
  }
  if (rows.empty()) {
    throw CatalogueError("the catalogue has no template for the routine " + describe(key));
  }

  std::vector<const resources::TemplateRow*> chosen;
  const std::vector<std::string> pieces = pieces_of(key.select);
  if (pieces.empty()) {
    chosen = rows;
  } else {
    for (const std::string& piece : pieces) {
      std::vector<const resources::TemplateRow*> by_name;
      std::vector<const resources::TemplateRow*> by_caption;
      for (const resources::TemplateRow* row : rows) {
        if (row->name == piece) by_name.push_back(row);
        if (row->caption == piece) by_caption.push_back(row);
      }
      // A name match wins over caption matches for this piece alone, so one select can mix names
      // and captions. A piece given twice adds its templates twice.
      const auto& matched = by_name.empty() ? by_caption : by_name;
      if (matched.empty()) {
        throw CatalogueError("the catalogue has no template \"" + piece + "\" for the routine " +
                             describe(key));
      }
      chosen.insert(chosen.end(), matched.begin(), matched.end());
    }
  }

  TemplateSearch search;
  // chosen cannot be empty here: rows was checked above, and a piece without a match has already
  // thrown.
  search.regions = regions_for(chosen.front()->regions, key.routine);
  for (const resources::TemplateRow* row : chosen) {
    if (!same_places(regions_for(row->regions, key.routine), search.regions)) {
      throw CatalogueError("the templates of " + describe(key) + " are searched in different regions");
    }
    if (!search.path_list.empty()) search.path_list += "|";
    search.path_list += resource_folder + "\\" + row->path();
  }
  return search;
}

TextArea find_text_area(const resources::Catalogue& catalogue, const TextKey& key) {
  std::optional<TextArea> area;
  for (const resources::OcrText& text : catalogue.texts) {
    if (text.dictionary != key.dictionary) continue;
    std::vector<resources::Region> regions = regions_for(text.regions, key.routine);
    if (regions.empty()) continue;
    if (!area) {
      // The first matching text sets the result; later ones are only compared with it, so their
      // order does not change what is returned.
      area = TextArea{text.dictionary, text.colours, text.similarity, std::move(regions)};
      continue;
    }
    if (area->colours != text.colours || area->similarity != text.similarity ||
        !same_places(area->regions, regions)) {
      throw CatalogueError("the texts of " + describe(key) + " are read in different ways (\"" + text.text +
                           "\")");
    }
  }
  if (!area) throw CatalogueError("the catalogue has no text for " + describe(key));
  return *area;
}

TemplateSearch Templates(const Session& session, const TemplateKey& key) {
  return find_templates(session.catalogue, session.resource_folder, key);
}

TextArea Texts(const Session& session, const TextKey& key) { return find_text_area(session.catalogue, key); }

}  // namespace kethra::play
