#pragma once
// BMP files: reading 24- and 32-bit pictures (bottom-up or top-down, padded rows)
// and writing them. A short, truncated or inconsistent file is a failure with a
// reason, never a crash.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "component/imaging/bitmap.h"

namespace kethra::imaging {

// The outcome of reading a BMP: the picture, or an empty bitmap and the reason.
struct BmpRead {
  Bitmap bitmap;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

enum class BmpDepth { bgr24, bgra32 };

// Decodes a whole BMP file image. Accepts the 40-byte and later info headers,
// BI_RGB and BI_BITFIELDS with the usual BGRA masks, positive (bottom-up) and
// negative (top-down) heights. A 32-bit file whose alpha bytes are all zero is
// taken as opaque (alpha 255), as most writers leave that byte unused.
BmpRead decode_bmp(std::span<const std::uint8_t> bytes);

// Encodes as a bottom-up BI_RGB file, rows padded to four bytes.
std::vector<std::uint8_t> encode_bmp(const Bitmap& bitmap, BmpDepth depth = BmpDepth::bgr24);

BmpRead read_bmp_file(const std::filesystem::path& path);
// Writes the file in one go. False (with the reason in *error if given) when the
// bitmap is empty or the file cannot be written; the folder must exist.
bool write_bmp_file(const std::filesystem::path& path, const Bitmap& bitmap,
                    BmpDepth depth = BmpDepth::bgr24, std::string* error = nullptr);

}  // namespace kethra::imaging
