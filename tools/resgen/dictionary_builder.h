#pragma once
// The three dictionaries: a glyph for every character of the catalogue's texts
// of each dictionary index, cut from the Unifont cell to its ink box (the form
// the reader expects), ordered by the character's GBK bytes.
#include <string>
#include <vector>

#include "component/imaging/dictionary.h"
#include "resources/catalogue.h"
#include "tools/resgen/unifont.h"

namespace kethra::resgen {

struct BuiltDictionary {
  std::vector<imaging::Glyph> glyphs;
  std::string error;  // a character without a glyph
};

BuiltDictionary build_dictionary(const resources::Catalogue& catalogue, int dictionary, const Unifont& font);

// The dictionary file's bytes: one line per glyph ending "\r\n". The count
// dictionary ends with one empty line, as the game's own file does.
std::string dictionary_file_text(const std::vector<imaging::Glyph>& glyphs, int dictionary);

}  // namespace kethra::resgen
