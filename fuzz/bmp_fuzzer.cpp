// BMP reading: any bytes give a picture or a reason, and a picture read back
// through the writer is the same picture.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "component/imaging/bmp.h"

using namespace kethra::imaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const BmpRead read = decode_bmp(std::span<const std::uint8_t>(data, size));
  if (!read.ok()) {
    if (!read.bitmap.empty()) std::abort();  // a failure carries no picture
    return 0;
  }
  const Bitmap& picture = read.bitmap;
  if (picture.empty() || picture.pixels().size() != static_cast<std::size_t>(picture.width()) * picture.height())
    std::abort();

  for (BmpDepth depth : {BmpDepth::bgr24, BmpDepth::bgra32}) {
    const BmpRead again = decode_bmp(encode_bmp(picture, depth));
    if (!again.ok() || again.bitmap.width() != picture.width() || again.bitmap.height() != picture.height())
      std::abort();
    for (std::size_t i = 0; i < picture.pixels().size(); ++i) {
      const Pixel a = picture.pixels()[i], b = again.bitmap.pixels()[i];
      if (a.r != b.r || a.g != b.g || a.b != b.b) std::abort();
      if (depth == BmpDepth::bgra32 && a.a != b.a) std::abort();
    }
  }
  return 0;
}
