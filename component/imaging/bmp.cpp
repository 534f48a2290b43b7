#include "component/imaging/bmp.h"

#include <fstream>
#include <limits>

namespace kethra::imaging {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Pictures larger than this on a side are refused rather than allocated.
constexpr std::int64_t kMaxSide = 32768;

std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return u16(b, at) | u16(b, at + 2) << 16;
}
std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

BmpRead fail(std::string why) { return BmpRead{Bitmap{}, std::move(why)}; }

}  // namespace

BmpRead decode_bmp(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return fail("BMP file too short for its headers");
  if (bytes[0] != 'B' || bytes[1] != 'M') return fail("not a BMP file (no \"BM\" signature)");
  const std::uint32_t data_offset = u32(bytes, 10);
  const std::uint32_t info_size = u32(bytes, 14);
  if (info_size < kInfoHeaderSize || info_size > bytes.size() - kFileHeaderSize)
    return fail("BMP info header size is wrong");
  const std::int64_t width = i32(bytes, 18);
  const std::int64_t raw_height = i32(bytes, 22);
  const std::uint32_t planes = u16(bytes, 26);
  const std::uint32_t bits = u16(bytes, 28);
  const std::uint32_t compression = u32(bytes, 30);
  if (planes != 1) return fail("BMP plane count is not 1");
  if (bits != 24 && bits != 32) return fail("BMP depth " + std::to_string(bits) + " is not supported (24 or 32)");
  const bool top_down = raw_height < 0;
  const std::int64_t height = top_down ? -raw_height : raw_height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return fail("BMP size is out of range");

  // Channel positions: BI_RGB is B, G, R(, X); BI_BITFIELDS must spell the same.
  if (compression == kBiBitfields) {
    if (bits != 32) return fail("BMP bit fields are only supported at 32 bits");
    // The masks follow the 40-byte header, or are its next fields in the later ones.
    const std::size_t masks_at = kFileHeaderSize + kInfoHeaderSize;
    if (bytes.size() < masks_at + 12) return fail("BMP bit field masks are truncated");
    if (u32(bytes, masks_at) != 0x00FF0000 || u32(bytes, masks_at + 4) != 0x0000FF00 ||
        u32(bytes, masks_at + 8) != 0x000000FF)
      return fail("BMP bit field masks other than BGRA are not supported");
  } else if (compression != kBiRgb) {
    return fail("compressed BMP files are not supported");
  }

  const std::int64_t stride = (width * bits / 8 + 3) / 4 * 4;
  if (data_offset < kFileHeaderSize + info_size || data_offset > bytes.size())
    return fail("BMP pixel data offset is wrong");
  // The last row need not carry its padding; everything else must be there.
  const std::int64_t needed = stride * (height - 1) + width * bits / 8;
  if (static_cast<std::int64_t>(bytes.size() - data_offset) < needed) return fail("BMP pixel data is truncated");

  Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  const std::size_t step = bits / 8;
  bool any_alpha = false;
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t file_row = top_down ? y : height - 1 - y;
    const std::uint8_t* src = bytes.data() + data_offset + file_row * stride;
    Pixel* dst = bitmap.row(static_cast<int>(y));
    for (std::int64_t x = 0; x < width; ++x, src += step) {
      dst[x] = Pixel{src[0], src[1], src[2], step == 4 ? src[3] : std::uint8_t{255}};
      any_alpha |= step == 4 && src[3] != 0;
    }
  }
  if (step == 4 && !any_alpha)
    for (auto& p : bitmap.pixels()) p.a = 255;
  return BmpRead{std::move(bitmap), {}};
}

std::vector<std::uint8_t> encode_bmp(const Bitmap& bitmap, BmpDepth depth) {
  const std::uint32_t bits = depth == BmpDepth::bgr24 ? 24 : 32;
  const std::size_t step = bits / 8;
  const std::size_t width = static_cast<std::size_t>(bitmap.width());
  const std::size_t height = static_cast<std::size_t>(bitmap.height());
  const std::size_t stride = (width * step + 3) / 4 * 4;
  const std::size_t data_offset = kFileHeaderSize + kInfoHeaderSize;
  const std::size_t file_size = data_offset + stride * height;

  std::vector<std::uint8_t> out;
  out.reserve(file_size);
  out.push_back('B');
  out.push_back('M');
  put32(out, static_cast<std::uint32_t>(file_size));
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(data_offset));
  put32(out, kInfoHeaderSize);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));  // positive: bottom-up
  put16(out, 1);
  put16(out, bits);
  put32(out, kBiRgb);
  put32(out, static_cast<std::uint32_t>(stride * height));
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  out.resize(file_size, 0);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* dst = out.data() + data_offset + (height - 1 - y) * stride;
    const Pixel* src = bitmap.row(static_cast<int>(y));
    for (std::size_t x = 0; x < width; ++x, dst += step) {
      dst[0] = src[x].b;
      dst[1] = src[x].g;
      dst[2] = src[x].r;
      if (step == 4) dst[3] = src[x].a;
    }
  }
  return out;
}

BmpRead read_bmp_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot open the BMP file");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return fail("cannot read the BMP file");
  if (size > std::streamoff{std::numeric_limits<std::int32_t>::max()}) return fail("BMP file too large");
  in.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return fail("cannot read the BMP file");
  return decode_bmp(bytes);
}

bool write_bmp_file(const std::filesystem::path& path, const Bitmap& bitmap, BmpDepth depth, std::string* error) {
  auto failed = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (bitmap.empty()) return failed("nothing to write: the picture is empty");
  const auto bytes = encode_bmp(bitmap, depth);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return failed("cannot create the BMP file");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) return failed("cannot write the BMP file");
  return true;
}

}  // namespace kethra::imaging
