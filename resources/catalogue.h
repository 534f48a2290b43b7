#pragma once
// The catalogue of what the assistant looks for on the game's screens: every
// template image (where it lives, what it shows, its size, every region in
// which a flow or battle routine searches it) and every text that is read
// with a dictionary. The one place where the look of the game is described;
// the generator draws from it, the practice game lays its screens out from it.
//
// The data file is resources/catalogue.txt (its format is documented at its
// top). The build embeds it, so `catalogue()` needs no file at run time. All
// texts are GBK, as everywhere inside.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kethra::resources {

// How a template is drawn.
enum class Kind {
  button,  // a framed button with its caption, in its folder's palette
  dialog,  // a pop-up window's button
  group,   // a group prompt's button
  card,    // a hand card's name plate
  blank,   // an empty card slot
  suit,    // a suit symbol (caption: 红桃, 方片, 梅花, 黑桃)
  rank,    // a card rank (caption: colour word and rank, 红K, 黑10)
  mark,    // a seat or equipment mark (敌, 友, 玉如意)
  skill,   // a skill button with the skill's name
  icon,    // a building or symbol tile with a caption
  banner,  // a line of screen text (notices, prompts drawn as pictures)
  floor,   // the tower's floor box
};

enum class Look { normal, highlighted, greyed, dark };

// The two image searches of the flows: ClickTemplate's FindPicEx with
// "101010" / 1.0 / direction 2, and the floor box's FindPic with
// "202020" / 0.9 / direction 3.
enum class Search { find_pic_ex, find_pic };

struct SearchSettings {
  std::string tolerance;  // "101010"
  double similarity = 1.0;
  int direction = 2;
};
SearchSettings settings_of(Search search);

struct Region {
  int left = 0, top = 0, width = 0, height = 0;
  std::string routine;  // the flow or battle routine that searches here
  Search search = Search::find_pic_ex;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

// ClickTemplate's region when the caller gives none: (0, 0) to (792, 1034).
Region default_region(std::string routine);

struct TemplateRow {
  std::string folder;   // "图片" or "图片\游戏中\牌" ("\" separators)
  std::string name;     // base name without ".bmp": "开始挑战1"
  std::string caption;  // the text or symbol the template shows
  Kind kind = Kind::button;
  Look look = Look::normal;
  int width = 0, height = 0;
  std::vector<Region> regions;

  // "图片\通天塔\开始挑战1.bmp", relative to the resource folder.
  std::string path() const;
};

// A text the assistant reads with a dictionary and compares or logs.
struct OcrText {
  std::string text;     // what the game shows: "请出牌..."
  int dictionary = 0;   // component dictionary index: 0 prompts, 1 items, 2 counts
  std::string colours;  // the reader's colour spec; the game inks in the first colour
  double similarity = 0.9;
  std::vector<Region> regions;  // where it is read

  // The first colour of the colour spec, "ffd75c".
  std::string ink() const;
};

// The dictionary files by index: "1.txt", "2.txt", "3.txt".
inline constexpr int kDictionaryCount = 3;
std::string dictionary_file(int index);

struct Catalogue {
  std::vector<TemplateRow> templates;
  std::vector<OcrText> texts;

  // By path relative to the resource folder, with or without the leading
  // "\" that template path lists put after the folder: "\图片\确定1.bmp".
  const TemplateRow* find(std::string_view path) const;
  std::vector<std::string> folders() const;  // distinct, in first-seen order
  // The texts read with one dictionary.
  std::vector<const OcrText*> texts_of(int dictionary) const;
};

struct ParseResult {
  std::optional<Catalogue> catalogue;
  std::string error;  // "line 12: ..." when catalogue is empty
};
ParseResult parse_catalogue(std::string_view text);

// The committed catalogue, embedded at build time; parsed once. A broken
// embedded catalogue is a build fault: it aborts with the parse error.
const Catalogue& catalogue();
std::string_view catalogue_text();

std::string_view to_string(Kind kind);
std::string_view to_string(Look look);

}  // namespace kethra::resources
