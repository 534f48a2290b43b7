/*
 * Turns the catalogue text into template and text rows, and refuses the whole of it at the first
 * bad line. parse_catalogue cuts the input into lines, follows the section headers and hands each
 * row's columns to parse_template or parse_text, which go down through the region and number
 * parsers. A parser that fails returns nullopt and, where it takes an error argument, leaves the
 * reason there; parse_catalogue puts the line number in front. The string_views passed around
 * point into the input, while finished rows own copies of their strings. catalogue() does this
 * once and shares the result.
 */
#include "resources/catalogue.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kethra::resources {
namespace {

// The blanks belong to the separator. A GBK character may have the code of '|' as its second byte
// but never a blank, so this cannot match inside a character.
constexpr std::string_view kColumnSeparator = " | ";

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Returns at least one piece: an empty input gives one empty piece, and "a;" gives "a" and "".
// Callers rely on that to notice missing values. The pieces are views into `s`.
std::vector<std::string_view> split(std::string_view s, std::string_view separator) {
  std::vector<std::string_view> pieces;
  for (;;) {
    std::size_t at = s.find(separator);
    pieces.push_back(trim(s.substr(0, at)));
    if (at == std::string_view::npos) return pieces;
    s.remove_prefix(at + separator.size());
  }
}

// The whole string must be the number: "12px" stops before the end and gives nullopt, as do an
// empty string and a value too large for int. A minus sign is accepted, so callers check the
// range.
std::optional<int> parse_int(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<double> parse_double(std::string_view s) {
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<Kind> parse_kind(std::string_view s) {
  static constexpr std::pair<std::string_view, Kind> kinds[] = {
      {"button", Kind::button}, {"dialog", Kind::dialog}, {"group", Kind::group}, {"card", Kind::card},
      {"blank", Kind::blank},   {"suit", Kind::suit},     {"rank", Kind::rank},   {"mark", Kind::mark},
      {"skill", Kind::skill},   {"icon", Kind::icon},     {"banner", Kind::banner}, {"floor", Kind::floor}};
  for (auto [name, kind] : kinds)
    if (s == name) return kind;
  return std::nullopt;
}

std::optional<Look> parse_look(std::string_view s) {
  if (s == "normal") return Look::normal;
  if (s == "highlighted") return Look::highlighted;
  if (s == "greyed") return Look::greyed;
  if (s == "dark") return Look::dark;
  return std::nullopt;
}

// "LEFT,TOP,WIDTH,HEIGHT ROUTINE [pic]" or "default ROUTINE".
std::optional<Region> parse_region(std::string_view s, std::string& error) {
  // Several blanks in a row make empty pieces, which are dropped here. The four numbers must be
  // written without blanks between them, since "10, 20,30,40" would fall apart into two words.
  std::vector<std::string_view> words;
  for (std::string_view w : split(s, " "))
    if (!w.empty()) words.push_back(w);
  if (words.size() < 2 || words.size() > 3) {
    error = "a region is 'LEFT,TOP,WIDTH,HEIGHT ROUTINE [pic]' or 'default ROUTINE': '" + std::string(s) + "'";
    return std::nullopt;
  }
  Region region;
  if (words[0] == "default") {
    region = default_region(std::string(words[1]));
  } else {
    std::vector<std::string_view> numbers = split(words[0], ",");
    if (numbers.size() != 4) {
      error = "a region needs four numbers: '" + std::string(words[0]) + "'";
      return std::nullopt;
    }
    int values[4];
    for (int i = 0; i < 4; ++i) {
      auto v = parse_int(numbers[static_cast<std::size_t>(i)]);
      if (!v || *v < 0) {
        error = "bad region number '" + std::string(numbers[static_cast<std::size_t>(i)]) + "'";
        return std::nullopt;
      }
      values[i] = *v;
    }
    // A region without area could never hold a template, so a zero width or height is refused,
    // while 0 is fine for left and top.
    if (values[2] == 0 || values[3] == 0) {
      error = "empty region '" + std::string(words[0]) + "'";
      return std::nullopt;
    }
    region = Region{values[0], values[1], values[2], values[3], std::string(words[1]), Search::find_pic_ex};
  }
  // The optional third word works after "default" too: "default R pic" is the full area searched
  // with find_pic.
  if (words.size() == 3) {
    if (words[2] != "pic") {
      error = "unknown search word '" + std::string(words[2]) + "' (only 'pic')";
      return std::nullopt;
    }
    region.search = Search::find_pic;
  }
  return region;
}

// "none" is accepted for templates only, as a text that is read nowhere has no use for its row. An
// empty column or a trailing ";" yields an empty piece, which parse_region refuses.
std::optional<std::vector<Region>> parse_regions(std::string_view s, bool allow_none, std::string& error) {
  std::vector<Region> regions;
  if (allow_none && s == "none") return regions;
  for (std::string_view piece : split(s, ";")) {
    auto region = parse_region(piece, error);
    if (!region) return std::nullopt;
    regions.push_back(std::move(*region));
  }
  return regions;
}

std::optional<TemplateRow> parse_template(const std::vector<std::string_view>& cols, std::string& error) {
  if (cols.size() != 7) {
    error = "a template row has 7 columns, this one " + std::to_string(cols.size());
    return std::nullopt;
  }
  TemplateRow row;
  row.folder = std::string(cols[0]);
  row.name = std::string(cols[1]);
  if (row.folder.empty() || row.name.empty()) {
    error = "empty folder or name";
    return std::nullopt;
  }
  // rfind from position 0 is a starts-with test. The backslash is part of it, so a folder whose
  // name merely begins with the same characters, such as "图片2", is refused.
  if (row.folder != "图片" && row.folder.rfind("图片\\", 0) != 0) {
    error = "folder '" + row.folder + "' is not under 图片";
    return std::nullopt;
  }
  auto kind = parse_kind(cols[2]);
  if (!kind) {
    error = "unknown kind '" + std::string(cols[2]) + "'";
    return std::nullopt;
  }
  row.kind = *kind;
  // "-" stands for no caption.
  row.caption = cols[3] == "-" ? std::string() : std::string(cols[3]);
  auto look = parse_look(cols[4]);
  if (!look) {
    error = "unknown look '" + std::string(cols[4]) + "'";
    return std::nullopt;
  }
  row.look = *look;
  // "40x20" gives the pieces 40 and 20. With any other number of pieces both values stay empty, so
  // size[1] is never read when it does not exist.
  std::vector<std::string_view> size = split(cols[5], "x");
  auto w = size.size() == 2 ? parse_int(size[0]) : std::nullopt;
  auto h = size.size() == 2 ? parse_int(size[1]) : std::nullopt;
  if (!w || !h || *w <= 0 || *h <= 0) {
    error = "bad size '" + std::string(cols[5]) + "' (WIDTHxHEIGHT)";
    return std::nullopt;
  }
  row.width = *w;
  row.height = *h;
  auto regions = parse_regions(cols[6], true, error);
  if (!regions) return std::nullopt;
  row.regions = std::move(*regions);
  return row;
}

std::optional<OcrText> parse_text(const std::vector<std::string_view>& cols, std::string& error) {
  if (cols.size() != 5) {
    error = "a text row has 5 columns, this one " + std::to_string(cols.size());
    return std::nullopt;
  }
  OcrText text;
  text.text = std::string(cols[0]);
  if (text.text.empty()) {
    error = "empty text";
    return std::nullopt;
  }
  auto dictionary = parse_int(cols[1]);
  // Keeps the index within the dictionary files, so later code can use it as a vector index once
  // it has checked the vector's size.
  if (!dictionary || *dictionary < 0 || *dictionary >= kDictionaryCount) {
    error = "dictionary must be 0, 1 or 2: '" + std::string(cols[1]) + "'";
    return std::nullopt;
  }
  text.dictionary = *dictionary;
  text.colours = std::string(cols[2]);
  // ink() takes the first six characters as the colour, so a shorter spec could not give a full
  // one. Whether they are hex digits is not tested here.
  if (text.colours.size() < 6) {
    error = "bad colour spec '" + text.colours + "'";
    return std::nullopt;
  }
  auto similarity = parse_double(cols[3]);
  if (!similarity || *similarity <= 0 || *similarity > 1) {
    error = "similarity must lie in (0, 1]: '" + std::string(cols[3]) + "'";
    return std::nullopt;
  }
  text.similarity = *similarity;
  auto regions = parse_regions(cols[4], false, error);
  if (!regions) return std::nullopt;
  text.regions = std::move(*regions);
  return text;
}

}  // namespace

SearchSettings settings_of(Search search) {
  if (search == Search::find_pic) return {"202020", 0.9, 3};
  return {"101010", 1.0, 2};
}

Region default_region(std::string routine) {
  return Region{0, 0, 792, 1034, std::move(routine), Search::find_pic_ex};
}

std::string TemplateRow::path() const { return folder + "\\" + name + ".bmp"; }

std::string OcrText::ink() const { return colours.substr(0, 6); }

std::string dictionary_file(int index) { return std::to_string(index + 1) + ".txt"; }

// The pointer refers to an element of `templates` and is valid only while that vector is neither
// changed nor destroyed. Null when no row has the path.
const TemplateRow* Catalogue::find(std::string_view path) const {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  // The 5 is the backslash plus ".bmp". Comparing lengths first means path() builds its string
  // only for rows that could match.
  for (const TemplateRow& row : templates)
    if (path.size() == row.folder.size() + row.name.size() + 5 && path == row.path()) return &row;
  return nullptr;
}

std::vector<std::string> Catalogue::folders() const {
  std::vector<std::string> result;
  for (const TemplateRow& row : templates) {
    bool seen = false;
    for (const std::string& f : result) seen = seen || f == row.folder;
    if (!seen) result.push_back(row.folder);
  }
  return result;
}

// The pointers refer to elements of `texts`, so the catalogue must outlive the result.
std::vector<const OcrText*> Catalogue::texts_of(int dictionary) const {
  std::vector<const OcrText*> result;
  for (const OcrText& t : texts)
    if (t.dictionary == dictionary) result.push_back(&t);
  return result;
}

// Input with no rows at all is a success with an empty catalogue. A section header may come again
// later and simply switches back.
ParseResult parse_catalogue(std::string_view text) {
  enum class Section { none, templates, texts } section = Section::none;
  Catalogue catalogue;
  int line_number = 0;
  auto fail = [&](const std::string& why) {
    return ParseResult{std::nullopt, "line " + std::to_string(line_number) + ": " + why};
  };
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in an error is the line's
    // place in the file.
    ++line_number;
    // Without a final newline `end` is npos: substr then takes the rest and remove_prefix empties
    // `text`, which ends the loop. trim also drops the '\r' of Windows line ends.
    std::size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // '#' starts a comment only at the beginning of a line; later in a row it belongs to the
    // column.
    if (line.empty() || line.front() == '#') continue;
    if (line == "[templates]") {
      section = Section::templates;
      continue;
    }
    if (line == "[texts]") {
      section = Section::texts;
      continue;
    }
    std::string error;
    std::vector<std::string_view> cols = split(line, kColumnSeparator);
    if (section == Section::none) return fail("row before any [templates] or [texts] line");
    if (section == Section::templates) {
      auto row = parse_template(cols, error);
      if (!row) return fail(error);
      // Paths are the key that find() looks up, and it returns the first match, so a second row
      // with the same path could never be reached. Text rows have no such key and may repeat.
      if (catalogue.find(row->path())) return fail("template " + row->path() + " listed twice");
      catalogue.templates.push_back(std::move(*row));
    } else {
      auto row = parse_text(cols, error);
      if (!row) return fail(error);
      catalogue.texts.push_back(std::move(*row));
    }
  }
  return ParseResult{std::move(catalogue), {}};
}

const Catalogue& catalogue() {
  // A function-local static is initialised once even when several threads call at the same time,
  // and the reference stays valid until the program ends.
  static const Catalogue parsed = [] {
    ParseResult result = parse_catalogue(catalogue_text());
    if (!result.catalogue) {
      std::fprintf(stderr, "embedded catalogue: %s\n", result.error.c_str());
      std::abort();
    }
    return std::move(*result.catalogue);
  }();
  return parsed;
}

std::string_view to_string(Kind kind) {
  // Indexed by the enumerator's value, so the order must be that of Kind. A new kind needs its
  // name here and in parse_kind's table.
  static constexpr std::string_view names[] = {"button", "dialog", "group", "card",  "blank",  "suit",
                                               "rank",   "mark",   "skill", "icon",  "banner", "floor"};
  return names[static_cast<int>(kind)];
}

std::string_view to_string(Look look) {
  // In the order of Look, with the same words that parse_look accepts.
  static constexpr std::string_view names[] = {"normal", "highlighted", "greyed", "dark"};
  return names[static_cast<int>(look)];
}

}  // namespace kethra::resources
