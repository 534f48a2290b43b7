/*
 * Checks the BMP decoder and encoder, first in memory and then through files on disk. The decoder
 * is fed files assembled byte by byte here, so a mistake shared with the encoder cannot cancel
 * itself out; round trips through the encoder follow. Bad input is expected to come back as a
 * result that is not ok and holds an empty bitmap. Most damaged files start as a good one with a
 * single defect added.
 */
#include "component/imaging/bmp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/imaging/fixtures.h"

namespace kethra::imaging {
namespace {

using testing::noise;

// Little endian, lowest byte first: 54 is stored as 36 00 00 00 in hex. The four bytes from `at`
// must already exist in the vector.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A hand-built file: top-down or bottom-up rows, the given depth, rows padded to four bytes.
std::vector<std::uint8_t> handmade(const Bitmap& pic, int bits, bool top_down) {
  const int step = bits / 8;
  // Rounds a row up to a multiple of four bytes: 3 pixels at 24 bits take 9 bytes, (9 + 3) / 4 * 4
  // = 12, and 1 pixel takes 3 bytes and gets 4.
  const std::size_t stride = (static_cast<std::size_t>(pic.width()) * step + 3) / 4 * 4;
  std::vector<std::uint8_t> f(54 + stride * pic.height(), 0xEE);  // padding bytes are not zero on purpose
  std::memset(f.data(), 0, 54);
  f[0] = 'B', f[1] = 'M';
  put32(f, 2, static_cast<std::uint32_t>(f.size()));
  // Pixels begin straight after the 14-byte file header and the 40-byte info header.
  put32(f, 10, 54);
  put32(f, 14, 40);
  put32(f, 18, static_cast<std::uint32_t>(pic.width()));
  // A negative height marks top-down rows; -3 is stored as 0xFFFFFFFD.
  put32(f, 22, static_cast<std::uint32_t>(top_down ? -pic.height() : pic.height()));
  f[26] = 1;
  // The low byte is enough for 24 or 32. The high byte, like the compression field at 30, stays
  // zero from the memset, which means uncompressed pixels.
  f[28] = static_cast<std::uint8_t>(bits);
  for (int y = 0; y < pic.height(); ++y) {
    // Bottom-up files start with the last picture row: of 3 rows, picture row 0 lands in file row
    // 2.
    const int file_row = top_down ? y : pic.height() - 1 - y;
    for (int x = 0; x < pic.width(); ++x) {
      std::uint8_t* d = f.data() + 54 + file_row * stride + x * step;
      const Pixel p = pic.at(x, y);
      d[0] = p.b, d[1] = p.g, d[2] = p.r;
      if (step == 4) d[3] = p.a;
    }
  }
  return f;
}

TEST(Bmp, ReadsEveryLayoutWithPaddedRows) {
  // At 24 bits these widths need 1, 2, 3, 1 and 0 padding bytes, so each possible amount occurs;
  // 32-bit rows need none.
  for (int width : {1, 2, 3, 5, 8}) {
    for (int bits : {24, 32}) {
      for (bool top_down : {false, true}) {
        SCOPED_TRACE(::testing::Message() << width << "px " << bits << "-bit " << (top_down ? "top-down" : "bottom-up"));
        const Bitmap pic = noise(width, 3, 7u + width);
        const BmpRead read = decode_bmp(handmade(pic, bits, top_down));
        ASSERT_TRUE(read.ok()) << read.error;
        EXPECT_EQ(read.bitmap.pixels(), pic.pixels());
      }
    }
  }
}

TEST(Bmp, AlphaOfThirtyTwoBitFiles) {
  Bitmap pic = noise(2, 2, 1);
  for (auto& p : pic.pixels()) p.a = 0;
  EXPECT_EQ(decode_bmp(handmade(pic, 32, false)).bitmap.at(1, 1).a, 255) << "all-zero alpha means unused";
  // One non-zero alpha anywhere makes the decoder keep the whole channel as stored, so pixel (1,
  // 1), read as 255 above, now stays 0.
  pic.at(0, 0).a = 128;
  const Bitmap kept = decode_bmp(handmade(pic, 32, false)).bitmap;
  EXPECT_EQ(kept.at(0, 0).a, 128);
  EXPECT_EQ(kept.at(1, 1).a, 0);
}

TEST(Bmp, WritesWhatItReads) {
  const Bitmap pic = noise(7, 5, 3);
  for (BmpDepth depth : {BmpDepth::bgr24, BmpDepth::bgra32}) {
    const auto bytes = encode_bmp(pic, depth);
    const BmpRead read = decode_bmp(bytes);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.bitmap.pixels(), pic.pixels());
  }
  const auto bytes = encode_bmp(pic, BmpDepth::bgr24);
  EXPECT_EQ(bytes.size(), 54u + 24u * 5u) << "7 pixels of 3 bytes pad to 24 bytes a row";
  EXPECT_EQ(bytes[28], 24);
}

TEST(Bmp, BadFilesFailWithAReason) {
  const auto good = handmade(noise(4, 4, 9), 24, false);
  struct Case {
    const char* what;
    std::size_t at;       // byte to overwrite (32-bit little endian), or npos to cut
    std::uint32_t value;  // new value, or the cut length
  };
  // Marks the cases that shorten the file; npos cannot be a real byte offset.
  constexpr std::size_t cut = std::string::npos;
  // The good file has 4 rows of 12 bytes, so 54 + 12 * 3 cuts off the last one, and a height of
  // 400 would need 4800 bytes where 48 exist. 0x80000000 has no positive counterpart in 32 bits,
  // so a decoder cannot simply negate it to get the row count of a top-down file.
  const Case cases[] = {
      {"empty file", cut, 0},
      {"shorter than its headers", cut, 40},
      {"pixel data cut short", cut, 54 + 12 * 3},
      {"wrong signature", 0, 0x0000'4D42 + 1},
      {"info header larger than the file", 14, 4000},
      {"info header too small", 14, 12},
      {"width zero", 18, 0},
      {"negative width", 18, 0xFFFF'FFFC},
      {"height larger than the data", 22, 400},
      {"huge height", 22, 0x7FFF'FFFF},
      {"most negative height", 22, 0x8000'0000},
      {"8-bit depth", 28, 0x0008'0001},
      {"RLE compression", 30, 1},
      {"pixel offset past the end", 10, 9000},
      {"pixel offset inside the header", 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so defects do not add up.
    auto bytes = good;
    if (c.at == cut)
      bytes.resize(c.value);
    else if (c.at == 0)
      bytes[0] = 'X';
    else if (c.at == 28) {
      // Planes and depth are two 16-bit fields side by side; planes stays 1, leaving the depth of
      // 8 as the sole defect.
      bytes[26] = 1, bytes[27] = 0, bytes[28] = 8, bytes[29] = 0;
    } else
      put32(bytes, c.at, c.value);
    const BmpRead read = decode_bmp(bytes);
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.bitmap.empty());
  }
}

TEST(Bmp, BitFieldMasksPastTheEnd) {
  // A 41-byte info header claiming BI_BITFIELDS, in a file that ends before the masks.
  const std::vector<std::uint8_t> file = {
      0x42, 0x4d, 0x4a, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x42, 0x00, 0x00, 0x00, 0x29, 0x00,
      0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xfe, 0xff, 0xff, 0xff, 0x01, 0x00, 0x20, 0x00, 0x03, 0x00,
      0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x13, 0x0b, 0x00, 0x13, 0x0b, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0x00};
  EXPECT_FALSE(decode_bmp(file).ok());
}

TEST(Bmp, FileRoundTripAndFailures) {
  const auto dir = testing::private_folder("bmp");
  std::filesystem::create_directories(dir);
  const Bitmap pic = noise(3, 2, 5);
  std::string error;
  ASSERT_TRUE(write_bmp_file(dir / "pic.bmp", pic, BmpDepth::bgr24, &error)) << error;
  const BmpRead read = read_bmp_file(dir / "pic.bmp");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.bitmap.pixels(), pic.pixels());

  // The writer does not create missing folders; it fails and puts the reason into `error`.
  EXPECT_FALSE(write_bmp_file(dir / "no-such-folder" / "pic.bmp", pic, BmpDepth::bgr24, &error));
  EXPECT_FALSE(error.empty());
  // An empty bitmap is refused, and no file may be left under that name.
  EXPECT_FALSE(write_bmp_file(dir / "empty.bmp", Bitmap{}, BmpDepth::bgr24, &error));
  EXPECT_FALSE(std::filesystem::exists(dir / "empty.bmp"));
  EXPECT_FALSE(read_bmp_file(dir / "missing.bmp").ok());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kethra::imaging
