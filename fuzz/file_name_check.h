#pragma once
// What a screenshot's file name must be, whatever text it was made from: a
// piece of a path that Windows takes as one name in its folder.
#include <string_view>

namespace kethra::fuzz {

inline bool gbk_lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xfe; }
inline bool gbk_trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xfe && c != 0x7f; }

// Every double-byte character whole, no separator, no reserved or control byte.
inline bool one_file_name(std::string_view piece) {
  constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const auto c = static_cast<unsigned char>(piece[i]);
    if (gbk_lead_byte(c)) {
      if (i + 1 >= piece.size() || !gbk_trail_byte(static_cast<unsigned char>(piece[i + 1]))) return false;
      ++i;
      continue;
    }
    if (c < 0x20 || c >= 0x7f || kForbidden.find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace kethra::fuzz
