// File names of the screenshots the battle saves of texts it read (prompts,
// reward names): the text becomes part of a Windows file name.
#pragma once

#include <string>
#include <string_view>

namespace kethra::battle {

// The longest path we hand to Windows, in bytes, without the terminating NUL
// (MAX_PATH is 260 with it). GBK never takes fewer bytes than UTF-16 units.
inline constexpr std::size_t kMaxPathBytes = 259;

// `text` as a piece of a file name: every character a Windows file name may
// not hold (\ / : * ? " < > |, control bytes, a lead byte without its trail)
// becomes "_"; double-byte characters are kept whole. A text without such a
// character is returned unchanged.
std::string file_name_piece(std::string_view text);

// folder + file_name_piece(text) + suffix, the piece shortened by whole
// characters so that the path stays within kMaxPathBytes. `folder` ends with
// "\"; the file always lands directly inside it.
std::string ScreenshotPath(std::string_view folder, std::string_view text,
                           std::string_view suffix);

}  // namespace kethra::battle
