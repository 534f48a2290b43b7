#pragma once
// The rules every set of template images and dictionaries must keep, checked
// with the component's own search and reader. The generator refuses to write
// files that break one; the tests run the same checks on the committed files.
//
// - size:   each image has the size its catalogue row gives.
// - fit:    each template fits inside every region it is searched in.
// - cross:  no template matches inside another template's image, at the
//           settings of each of its searches (an unsearched template at
//           ClickTemplate's).
// - plain:  no template matches a plain area of any one colour.
// - ink:    no template pixel reads as ink of a text's colour spec, so
//           buttons never add strokes to the texts the assistant reads.
// - read:   each catalogue text, drawn with its dictionary's glyphs in the
//           text's ink and laid out as text_layout.h says, reads back exactly
//           in each of its regions.
#include <map>
#include <string>
#include <vector>

#include "component/imaging/bitmap.h"
#include "component/imaging/dictionary.h"
#include "resources/catalogue.h"

namespace kethra::resources {

struct TemplateImage {
  const TemplateRow* row = nullptr;
  imaging::Bitmap image;
};

// Each function returns one line per broken rule; empty when all hold.
std::vector<std::string> check_sizes(const std::vector<TemplateImage>& images);
std::vector<std::string> check_fit(const Catalogue& catalogue);
std::vector<std::string> check_no_cross_match(const std::vector<TemplateImage>& images);
std::vector<std::string> check_no_plain_match(const std::vector<TemplateImage>& images);
std::vector<std::string> check_text_ink(const std::vector<TemplateImage>& images, const Catalogue& catalogue);
// dictionaries[i] is the dictionary of index i.
std::vector<std::string> check_read_back(const Catalogue& catalogue,
                                         const std::vector<imaging::Dictionary>& dictionaries);

// All of the above.
std::vector<std::string> check_resources(const Catalogue& catalogue, const std::vector<TemplateImage>& images,
                                         const std::vector<imaging::Dictionary>& dictionaries);

// The screen a text is read from in the read-back check: the game window's
// size and the prompt strip's dark background.
inline constexpr int kScreenWidth = 1030, kScreenHeight = 780;

}  // namespace kethra::resources
