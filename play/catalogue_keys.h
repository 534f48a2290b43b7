// Finding what the game looks like by routine: a caller names its routine
// (and, where the routine searches several things, the captions or template
// names) and gets the template path list and the regions from the catalogue
// (resources/catalogue.txt). Nothing about the game's looks is written in code.
//
// Every key a module uses is declared in that module's key list (play/keys.h,
// and one such header per module above), so the catalogue test can tie each
// to a catalogue row; see tests/play/catalogue_keys_test.cpp.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "resources/catalogue.h"

namespace kethra::play {

struct Session;

// A search of one routine. `select` is empty for every template the routine
// searches, else the wanted templates separated by "|". A piece that is the
// name of one of the routine's templates gives that template only ("杀1");
// any other piece is a caption and gives every template of the routine that
// shows it ("杀" gives 杀1 and 杀2).
struct TemplateKey {
  std::string_view routine;
  std::string_view select{};
};

// A text read of one routine: the texts the routine reads with one
// dictionary share their regions, colour spec and similarity.
struct TextKey {
  std::string_view routine;
  int dictionary = 0;
};

// The catalogue has no row for a key, or its rows disagree (the templates of
// one key searched in different regions, the texts of one key read with
// different colours). what() names the key.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TemplateSearch {
  // resource folder + "\" + path for each template, joined by "|": pieces in
  // the order of `select`, the templates of one piece in catalogue order (so
  // variant 1 precedes variant 2).
  std::string path_list;
  // The routine's regions for these templates, in catalogue order ("default"
  // rows give 0, 0, 792, 1034 as width and height). Empty when the catalogue
  // gives the templates no region for the routine.
  std::vector<resources::Region> regions;

  // Region `index`; throws CatalogueError when there is no such region.
  const resources::Region& region(std::size_t index = 0) const;
};

struct TextArea {
  int dictionary = 0;
  std::string colours;  // the reader's colour spec
  double similarity = 0.9;
  std::vector<resources::Region> regions;  // catalogue order

  const resources::Region& region(std::size_t index = 0) const;
};

// The lookups; throw CatalogueError as described above.
TemplateSearch find_templates(const resources::Catalogue& catalogue, const std::string& resource_folder,
                              const TemplateKey& key);
TextArea find_text_area(const resources::Catalogue& catalogue, const TextKey& key);

// The same against the session's catalogue and resource folder.
TemplateSearch Templates(const Session& session, const TemplateKey& key);
TextArea Texts(const Session& session, const TextKey& key);

// "CheckLeaveButton|离开" / "PlayBattle#0", for messages and test names.
std::string describe(const TemplateKey& key);
std::string describe(const TextKey& key);

}  // namespace kethra::play

// A module's key list is one X-macro, so that every key it declares is also
// in the list the catalogue test walks (play/keys.h is the model):
//
//   #define KETHRA_BATTLE_TEMPLATE_KEYS(X)     (one X per line, each line
//     X(kShaCard, "PlaySha", "杀")              continued with a backslash)
//     X(kRaisedCard, "PlayBattle", "已选")
//   KETHRA_TEMPLATE_KEY_LIST(kTemplateKeys, KETHRA_BATTLE_TEMPLATE_KEYS)
//
// which declares each key and the list kTemplateKeys of them all; likewise
// KETHRA_TEXT_KEY_LIST with X(name, routine, dictionary) lines. Call sites
// use the named keys only, never a key spelt out on the spot.
#define KETHRA_DECLARE_TEMPLATE_KEY(name, routine, select) \
  inline constexpr ::kethra::play::TemplateKey name{routine, select};
#define KETHRA_DECLARE_TEXT_KEY(name, routine, dictionary) \
  inline constexpr ::kethra::play::TextKey name{routine, dictionary};
#define KETHRA_LIST_KEY(name, ...) name,
#define KETHRA_TEMPLATE_KEY_LIST(list, KEYS) \
  KEYS(KETHRA_DECLARE_TEMPLATE_KEY)          \
  inline constexpr ::kethra::play::TemplateKey list[] = {KEYS(KETHRA_LIST_KEY)};
#define KETHRA_TEXT_KEY_LIST(list, KEYS) \
  KEYS(KETHRA_DECLARE_TEXT_KEY)          \
  inline constexpr ::kethra::play::TextKey list[] = {KEYS(KETHRA_LIST_KEY)};
