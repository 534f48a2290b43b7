// The committed templates and dictionaries, as the binaries carry them, keep
// every rule of resources/resource_checks.h.
#include <gtest/gtest.h>

#include <set>

#include "component/imaging/bmp.h"
#include "component/imaging/dictionary.h"
#include "platform/text.h"
#include "resources/catalogue.h"
#include "resources/resource_checks.h"
#include "resources/resource_files.h"

namespace kethra::resources {
namespace {

// A missing or unreadable file is recorded as a failure and left out, so one run reports them all.
// The images point at rows of the shared catalogue, and callers can count on each listed row
// having a file.
std::vector<TemplateImage> load_templates() {
  std::vector<TemplateImage> images;
  for (const TemplateRow& row : catalogue().templates) {
    const EmbeddedFile* file = find_resource_file(row.path());
    if (!file) {
      ADD_FAILURE() << "no file for " << row.path();
      continue;
    }
    imaging::BmpRead read = imaging::decode_bmp(file->bytes);
    if (!read.ok()) {
      ADD_FAILURE() << row.path() << ": " << read.error;
      continue;
    }
    images.push_back({&row, std::move(read.bitmap)});
  }
  return images;
}

std::vector<imaging::Dictionary> load_dictionaries() {
  std::vector<imaging::Dictionary> dictionaries;
  for (int i = 0; i < kDictionaryCount; ++i) {
    const EmbeddedFile* file = find_resource_file(dictionary_file(i));
    EXPECT_NE(file, nullptr) << dictionary_file(i);
    // A missing file still adds an empty dictionary, because the position in the list is the
    // dictionary number that callers index by.
    dictionaries.push_back(file ? imaging::parse_dictionary(std::string(file->bytes.begin(), file->bytes.end()))
                                : imaging::Dictionary{});
  }
  return dictionaries;
}

// No faults give an empty string, so comparing with "" both passes a good result and prints the
// full list of faults for a bad one.
std::string joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += platform::gbk_to_utf8(f) + "\n";
  return all;
}

TEST(TemplateFilesTest, EveryTemplateIsAValidBmpOfItsCatalogueSize) {
  std::vector<TemplateImage> images = load_templates();
  // Catches rows that load_templates left out, which the loop below would not visit.
  EXPECT_EQ(images.size(), catalogue().templates.size());
  EXPECT_EQ(joined(check_sizes(images)), "");
  for (const TemplateImage& t : images) {
    // Decoding alone would accept other BMP variants. Encoding the picture again and comparing all
    // bytes also pins the header and the depth.
    std::vector<std::uint8_t> reencoded = imaging::encode_bmp(t.image, imaging::BmpDepth::bgr24);
    const EmbeddedFile* file = find_resource_file(t.row->path());
    EXPECT_TRUE(std::equal(reencoded.begin(), reencoded.end(), file->bytes.begin(), file->bytes.end()))
        << t.row->path() << " is not a plain 24-bit BMP";
  }
}

TEST(TemplateFilesTest, TemplatesFitTheirRegionsAndMatchNowhereElse) {
  std::vector<TemplateImage> images = load_templates();
  // check_fit works from the catalogue's sizes alone, so it relies on the test above having tied
  // those sizes to the real pictures.
  EXPECT_EQ(joined(check_fit(catalogue())), "");
  EXPECT_EQ(joined(check_no_cross_match(images)), "");
  EXPECT_EQ(joined(check_no_plain_match(images)), "");
  EXPECT_EQ(joined(check_text_ink(images, catalogue())), "");
}

TEST(TemplateFilesTest, EveryCatalogueTextReadsBackWithItsDictionary) {
  // The dictionaries are passed in number order, so each text can be read with the one its
  // dictionary field names.
  EXPECT_EQ(joined(check_read_back(catalogue(), load_dictionaries())), "");
}

TEST(TemplateFilesTest, DictionariesHoldExactlyTheCharactersOfTheirTexts) {
  std::vector<imaging::Dictionary> dictionaries = load_dictionaries();
  for (int i = 0; i < kDictionaryCount; ++i) {
    const imaging::Dictionary& d = dictionaries[static_cast<std::size_t>(i)];
    EXPECT_EQ(d.skipped_lines, 0) << i;
    std::set<std::string> glyphs, wanted;
    // insert reports false for a character already present, so two glyphs for one character fail
    // here; the set comparison below could not show that.
    for (const imaging::Glyph& g : d.glyphs) EXPECT_TRUE(glyphs.insert(g.character).second) << "twice: " << g.character;
    for (const OcrText* t : catalogue().texts_of(i))
      for (std::size_t k = 0; k < t->text.size(); k += platform::gbk_char_length(t->text, k))
        wanted.insert(t->text.substr(k, platform::gbk_char_length(t->text, k)));
    // Equality works both ways: a character without a glyph fails, and so does a glyph that no
    // text uses.
    EXPECT_EQ(glyphs, wanted) << "dictionary " << i;
  }
  std::set<std::string> counts;
  for (const imaging::Glyph& g : dictionaries[2].glyphs) counts.insert(g.character);
  // The texts X1, X2, X3, X4 and X8 share the "X", which leaves six characters.
  EXPECT_EQ(counts, (std::set<std::string>{"X", "1", "2", "3", "4", "8"}));
  std::set<std::string> items;
  for (const imaging::Glyph& g : dictionaries[1].glyphs) items.insert(g.character);
  // These single-byte characters occur among the Chinese ones in item names such as 体力旺盛符文(1小时)
  // and 贪之手I碎片, so both lengths must be handled in one dictionary.
  for (const char* ascii : {"(", ")", "1", "4", "I"}) EXPECT_TRUE(items.count(ascii)) << ascii;
}

}  // namespace
}  // namespace kethra::resources
