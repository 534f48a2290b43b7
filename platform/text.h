// GBK text operations. All text is GBK bytes in std::string; positions and
// lengths count bytes, positions are 1-based as the assistant's scripts use.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kethra::platform {

// 1-based byte position of the first occurrence of `sought` in `text` at or
// after byte position `start` (1 = from the beginning), or -1. A match never
// begins on the trail byte of a double-byte character: the scan steps over
// whole characters from the start of the text. An empty `sought`, or a
// `start` below 1 or past the end, gives -1. `ignore_case` folds ASCII letters
// only.
int find_text(std::string_view text, std::string_view sought, int start = 1,
              bool ignore_case = false);

// The first / last `count` bytes (all of the text when it is shorter; the
// empty text for count <= 0).
std::string text_left(std::string_view text, int count);
std::string text_right(std::string_view text, int count);
// `count` bytes from 1-based byte position `start`; clipped to the text; a
// start below 1 counts from 1. Empty for count <= 0 or a start past the end.
std::string text_middle(std::string_view text, int start, int count);
// Length in bytes.
int text_length(std::string_view text);

// Removes every ASCII blank (space, tab, CR, LF, VT, FF) and every full-width
// blank (GBK A1 A1), keeping double-byte characters whole.
std::string remove_all_spaces(std::string_view text);

// Splits at every occurrence of `separator` (matched on character
// boundaries). An empty text gives no piece; a separator at the very end
// gives no empty last piece; two separators in a row give an empty piece.
// An empty separator splits at ",". `max_pieces` < 0: no limit.
std::vector<std::string> split_text(std::string_view text, std::string_view separator,
                                    int max_pieces = -1);

// Replaces occurrences of `from` by `to`, starting at 1-based byte position
// `start`, at most `max_count` of them (< 0: all), matched on character
// boundaries. An empty `from` leaves the text unchanged.
std::string replace_subtext(std::string_view text, std::string_view from, std::string_view to,
                            int start = 1, int max_count = -1, bool ignore_case = false);

// The leading decimal number of the text (after leading blanks, with an
// optional sign and fraction), truncated toward zero: "12.9" -> 12,
// "-3.7" -> -3, "abc" -> 0, "" -> 0. Values outside int are clamped.
int to_integer(std::string_view text);
// A number truncated toward zero, clamped to int; NaN gives 0.
int to_integer(double value);

// Decimal text of a number. Doubles use the shortest form that reads back
// exactly ("1.5", "3", "-0.25").
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string to_text(T value) {
  return std::to_string(value);
}
std::string to_text(double value);
// "真" for true, "假" for false, as the settings file stores flags.
std::string to_text(bool value);
// Texts pass through unchanged.
std::string to_text(std::string_view value);
inline std::string to_text(const char* value) { return to_text(std::string_view(value)); }

// ASCII letters to lower case; double-byte characters untouched (their trail
// bytes may be ASCII letters and are never changed).
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

// Byte length of the character starting at text[index]: 2 for a GBK lead byte
// (0x81..0xFE) followed by another byte, else 1.
std::size_t gbk_char_length(std::string_view text, std::size_t index);

// Conversions between GBK (code page 936) and Unicode. Bytes that cannot be
// converted become U+FFFD / '?' rather than being dropped silently.
std::u16string gbk_to_utf16(std::string_view gbk);
std::string utf16_to_gbk(std::u16string_view utf16);
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

// wchar_t forms for Windows W functions (wchar_t is UTF-16 there).
#if defined(_WIN32)
std::wstring gbk_to_wide(std::string_view gbk);
std::string wide_to_gbk(std::wstring_view wide);
#endif

}  // namespace kethra::platform
