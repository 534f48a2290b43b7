// The catalogue parser over any text: a parse either fails naming a line or
// gives a catalogue whose lookups find every row it holds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "resources/catalogue.h"

using namespace kethra::resources;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ParseResult result = parse_catalogue(text);
  if (!result.catalogue) {
    if (result.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  const Catalogue& catalogue = *result.catalogue;
  for (const TemplateRow& row : catalogue.templates) {
    const TemplateRow* found = catalogue.find(row.path());
    if (!found || found->path() != row.path()) std::abort();
    if (!catalogue.find("\\" + row.path())) std::abort();
  }
  catalogue.folders();
  std::size_t texts = 0;
  for (int dictionary = 0; dictionary < kDictionaryCount; ++dictionary) {
    texts += catalogue.texts_of(dictionary).size();
    dictionary_file(dictionary);
  }
  if (texts > catalogue.texts.size()) std::abort();
  for (const OcrText& t : catalogue.texts) t.ink();
  return 0;
}
