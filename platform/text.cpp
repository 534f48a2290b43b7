#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace kethra::platform {
namespace {

bool is_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_ascii_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Byte-wise equality of `sought` with `text` at `pos`, folding ASCII letters
// when asked. Only called at character boundaries, where the bytes of both
// sides are read as the same characters, so folding a byte that is the trail
// of a double-byte character cannot happen: the fold is applied only to bytes
// that are single-byte characters of `sought`.
bool matches_at(std::string_view text, std::size_t pos, std::string_view sought,
                bool ignore_case) {
  if (text.size() - pos < sought.size()) return false;
  if (!ignore_case) return text.compare(pos, sought.size(), sought) == 0;
  for (std::size_t i = 0; i < sought.size();) {
    std::size_t len = gbk_char_length(sought, i);
    if (len == 1) {
      if (ascii_lower(text[pos + i]) != ascii_lower(sought[i])) return false;
    } else if (text.compare(pos + i, len, sought, i, len) != 0) {
      return false;
    }
    i += len;
  }
  return true;
}

// 0-based byte index of the first match at or after `from` on a character
// boundary, or npos. The character boundaries are counted from `boundary`, a
// boundary at or before `from` (the text's start always is one): a caller
// that searches on after its last match passes that match, so a text with
// many matches is scanned once, not once from the start for each.
std::size_t find_on_boundary(std::string_view text, std::string_view sought, std::size_t from,
                             bool ignore_case, std::size_t boundary = 0) {
  if (sought.empty()) return std::string_view::npos;
  for (std::size_t i = boundary; i < text.size(); i += gbk_char_length(text, i)) {
    if (i < from) continue;
    if (text.size() - i < sought.size()) break;
    if (matches_at(text, i, sought, ignore_case)) return i;
  }
  return std::string_view::npos;
}

template <typename Fold>
std::string fold_ascii(std::string_view text, Fold fold) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    std::size_t len = gbk_char_length(out, i);
    if (len == 1) out[i] = fold(out[i]);
    i += len;
  }
  return out;
}

int clamp_to_int(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);  // truncates toward zero
}

}  // namespace

std::size_t gbk_char_length(std::string_view text, std::size_t index) {
  if (index + 1 < text.size() && is_lead_byte(static_cast<unsigned char>(text[index]))) return 2;
  return 1;
}

int find_text(std::string_view text, std::string_view sought, int start, bool ignore_case) {
  if (start < 1 || static_cast<std::size_t>(start) > text.size()) return -1;
  std::size_t at = find_on_boundary(text, sought, static_cast<std::size_t>(start - 1), ignore_case);
  return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

std::string text_left(std::string_view text, int count) {
  if (count <= 0) return {};
  return std::string(text.substr(0, static_cast<std::size_t>(count)));
}

std::string text_right(std::string_view text, int count) {
  if (count <= 0) return {};
  std::size_t n = std::min(text.size(), static_cast<std::size_t>(count));
  return std::string(text.substr(text.size() - n));
}

std::string text_middle(std::string_view text, int start, int count) {
  if (count <= 0) return {};
  std::size_t from = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  if (from >= text.size()) return {};
  return std::string(text.substr(from, static_cast<std::size_t>(count)));
}

int text_length(std::string_view text) { return static_cast<int>(text.size()); }

std::string remove_all_spaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = gbk_char_length(text, i);
    bool full_width_blank = len == 2 && static_cast<unsigned char>(text[i]) == 0xA1 &&
                            static_cast<unsigned char>(text[i + 1]) == 0xA1;
    bool blank = (len == 1 && is_ascii_blank(text[i])) || full_width_blank;
    if (!blank) out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

std::vector<std::string> split_text(std::string_view text, std::string_view separator,
                                    int max_pieces) {
  std::vector<std::string> pieces;
  if (text.empty() || max_pieces == 0) return pieces;
  if (separator.empty()) separator = ",";
  std::size_t from = 0;
  std::size_t last_match = 0;  // a character boundary at or before `from`
  while (from < text.size()) {
    if (max_pieces > 0 && static_cast<int>(pieces.size()) == max_pieces) return pieces;
    const std::size_t at = find_on_boundary(text, separator, from, false, last_match);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(from));
      return pieces;
    }
    pieces.emplace_back(text.substr(from, at - from));
    last_match = at;
    from = at + separator.size();
  }
  // The text ended with a separator: no empty last piece.
  return pieces;
}

std::string replace_subtext(std::string_view text, std::string_view from, std::string_view to,
                            int start, int max_count, bool ignore_case) {
  if (from.empty() || max_count == 0) return std::string(text);
  std::size_t begin = start < 1 ? 0 : static_cast<std::size_t>(start) - 1;
  std::string out;
  std::size_t copied = 0;
  int replaced = 0;
  std::size_t pos = begin;
  std::size_t last_match = 0;  // a character boundary at or before `pos`
  while (max_count < 0 || replaced < max_count) {
    std::size_t at = find_on_boundary(text, from, pos, ignore_case, last_match);
    if (at == std::string_view::npos) break;
    out.append(text.substr(copied, at - copied));
    out.append(to);
    last_match = at;
    copied = pos = at + from.size();
    ++replaced;
  }
  out.append(text.substr(std::min(copied, text.size())));
  return out;
}

int to_integer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_ascii_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Integer digits only: the fraction would be truncated away anyway. The
  // value stops growing past the int range and is clamped below.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value <= kLimit) value = value * 10 + (text[i] - '0');
  }
  if (negative) return value >= kLimit ? INT_MIN : static_cast<int>(-value);
  return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int to_integer(double value) { return clamp_to_int(value); }

std::string to_text(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string to_text(bool value) { return value ? "真" : "假"; }

std::string to_text(std::string_view value) { return std::string(value); }

std::string to_lower(std::string_view text) { return fold_ascii(text, ascii_lower); }

std::string to_upper(std::string_view text) { return fold_ascii(text, ascii_upper); }

}  // namespace kethra::platform
