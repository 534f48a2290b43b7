// GBK text work over arbitrary bytes: searches land inside the text on what
// was sought, splitting loses nothing, and no operation reads past the text.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text.h"

using namespace kethra::platform;

namespace {

// Puts the separator between pieces only, so n pieces get n - 1 separators and a trailing one in
// the source text is not restored.
std::string joined(const std::vector<std::string>& pieces, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += separator;
    out += pieces[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string separator = in.ConsumeRandomLengthString(4);
  const std::string sought = in.ConsumeRandomLengthString(8);
  const std::string to = in.ConsumeRandomLengthString(8);
  // Covers negative and zero positions as well as ones far past the end of a short text.
  const int start = in.ConsumeIntegralInRange(-2, 300);
  const int count = in.ConsumeIntegralInRange(-2, 300);
  const bool ignore_case = in.ConsumeBool();
  const std::string text = in.ConsumeRemainingBytesAsString();
  // Length counts bytes, so a double-byte character counts as two.
  const int length = text_length(text);
  if (length != static_cast<int>(text.size())) std::abort();

  const int at = find_text(text, sought, start, ignore_case);
  if (at != -1) {
    // Positions are 1-based and -1 means not found. For "cd" in "abcd" the result is 3, and 3 - 1
    // + 2 = 4 just fits the text. Requiring at least 1 first keeps the subtraction here and in
    // substr from going below zero.
    if (at < std::max(start, 1) || at - 1 + sought.size() > text.size()) std::abort();
    const std::string found = text.substr(at - 1, sought.size());
    if ((ignore_case ? to_lower(found) != to_lower(sought) : found != sought)) std::abort();
  }

  const std::vector<std::string> pieces = split_text(text, separator);
  // An empty separator makes split_text cut at commas.
  const std::string used = separator.empty() ? "," : separator;
  const std::string whole = joined(pieces, used);
  // Splitting may drop one empty piece at the end: for "a,b," the pieces "a" and "b" join to
  // "a,b", which matches once a comma is added. Empty text must give no pieces at all.
  if (text.empty() ? !pieces.empty() : (whole != text && whole + used != text)) std::abort();
  // The piece limit is checked only for positive counts.
  if (count > 0 && split_text(text, separator, count).size() > static_cast<std::size_t>(count)) std::abort();

  const std::string replaced = replace_subtext(text, sought, to, start, count, ignore_case);
  if (sought.empty() && replaced != text) std::abort();

  // For a 5-byte text a count of 300 becomes 5 and -2 becomes 0. Left and right must return
  // exactly that many bytes, while middle may return fewer because its start can lie near or past
  // the end.
  const int clipped = std::clamp(count, 0, length);
  if (text_left(text, count).size() != static_cast<std::size_t>(clipped)) std::abort();
  if (text_right(text, count).size() != static_cast<std::size_t>(clipped)) std::abort();
  if (text_middle(text, start, count).size() > static_cast<std::size_t>(clipped)) std::abort();
  // Changing case must keep the byte length.
  if (to_lower(text).size() != text.size() || to_upper(text).size() != text.size()) std::abort();
  if (remove_all_spaces(text).size() > text.size()) std::abort();
  // From here on results are ignored and only faults matter. The last line feeds the raw bytes in
  // as UTF-8, so malformed sequences reach that decoder too.
  to_integer(text);
  gbk_to_utf16(text);
  utf8_to_gbk(gbk_to_utf8(text));
  utf16_to_gbk(gbk_to_utf16(utf8_to_gbk(text)));
  return 0;
}
