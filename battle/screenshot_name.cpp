/*
 * Builds a screenshot path from text read off the screen. ScreenshotPath cleans the text first and
 * shortens it second, so the cut meets only whole characters; folder and suffix go in unchanged.
 */
#include "battle/screenshot_name.h"

#include <string_view>

#include "platform/text.h"

namespace kethra::battle {
namespace {

bool forbidden_in_file_name(unsigned char byte) {
  constexpr std::string_view kForbidden = "\\/:*?\"<>|";
  return byte < 0x20 || byte == 0x7f || kForbidden.find(static_cast<char>(byte)) != std::string_view::npos;
}

bool is_lead_byte(unsigned char byte) { return byte >= 0x81 && byte <= 0xfe; }
bool is_trail_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0xfe && byte != 0x7f; }

}  // namespace

std::string file_name_piece(std::string_view text) {
  std::string piece;
  piece.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // Pairs are copied before the single-byte test because a trail byte can equal a forbidden one,
    // such as 0x5C, the backslash.
    if (is_lead_byte(byte)) {
      if (i + 1 < text.size() && is_trail_byte(static_cast<unsigned char>(text[i + 1]))) {
        piece.append(text.substr(i, 2));
        i += 2;
      } else {
        // Only the lead byte is consumed, so 0x81 followed by "*" gives two underscores.
        piece += '_';  // a lead byte without its trail is no character
        ++i;
      }
      continue;
    }
    piece += forbidden_in_file_name(byte) || byte >= 0x80 ? '_' : static_cast<char>(byte);
    ++i;
  }
  return piece;
}

std::string ScreenshotPath(std::string_view folder, std::string_view text,
                           std::string_view suffix) {
  std::string piece = file_name_piece(text);
  const std::size_t fixed = folder.size() + suffix.size();
  // The comparison keeps the unsigned subtraction from wrapping; with room 0 the piece becomes
  // empty.
  const std::size_t room = fixed < kMaxPathBytes ? kMaxPathBytes - fixed : 0;
  if (piece.size() > room) {
    // Cut after the last whole character that fits (the piece is well formed).
    std::size_t end = 0;
    while (end < piece.size()) {
      const std::size_t next = end + platform::gbk_char_length(piece, end);
      // With room 5 and three double-byte characters, end stops at 4, since 6 would not fit.
      if (next > room) break;
      end = next;
    }
    piece.resize(end);
  }
  std::string path(folder);
  path += piece;
  path += suffix;
  return path;
}

}  // namespace kethra::battle
