// Screenshot names made from OCR text: whatever the text, the file lands
// directly inside the screenshot folder, the path stays within MAX_PATH when
// the folder leaves room, and no double-byte character is split or left
// without its trail byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "battle/prompt_screenshot.h"
#include "battle/screenshot_name.h"
#include "file_name_check.h"

using namespace kethra::battle;
using kethra::fuzz::one_file_name;

namespace {

// The suffixes the battle gives: prompt screenshots and reward screenshots.
constexpr std::string_view kSuffixes[] = {kActivationSuffix, kHeroSuffix, kUnknownPromptSuffix,
                                          "_11.bmp",         "_12.bmp",   "_13.bmp"};

// Deep enough to leave little room, short enough that a folder of this size
// plus a suffix still fits MAX_PATH.
constexpr std::size_t kMaxFolderBytes = 300;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string_view suffix = kSuffixes[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSuffixes) - 1)];
  // The desktop folder of a user: any name, ending with "截图\" as the start-up makes it.
  std::string folder = in.ConsumeRandomLengthString(kMaxFolderBytes);
  folder += "截图\\";
  const std::string text = in.ConsumeRemainingBytesAsString();

  const std::string path = ScreenshotPath(folder, text, suffix);
  if (!path.starts_with(folder) || !path.ends_with(suffix)) std::abort();
  const std::string_view piece = std::string_view(path).substr(folder.size(), path.size() - folder.size() - suffix.size());
  if (!one_file_name(piece)) std::abort();
  if (folder.size() + suffix.size() <= kMaxPathBytes && path.size() > kMaxPathBytes) std::abort();
  // Shortened, the piece is the start of the whole text's piece, cut between characters.
  const std::string whole = file_name_piece(text);
  if (!whole.starts_with(piece)) std::abort();
  if (piece.size() < whole.size() && folder.size() + suffix.size() + whole.size() <= kMaxPathBytes) std::abort();
  // A text a file name may hold is kept as it is.
  if (one_file_name(text) && whole != text) std::abort();
  return 0;
}
