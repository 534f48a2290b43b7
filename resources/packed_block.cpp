#include "resources/packed_block.h"

#include <zlib.h>

#include <limits>

namespace kethra::resources {
namespace {

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t get_u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

}  // namespace

std::string pack_data(std::span<const std::uint8_t> data) {
  uLongf bound = compressBound(static_cast<uLong>(data.size()));
  std::string out;
  put_u32(out, kPackedBlockMagic);
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t header = out.size();
  out.resize(header + bound);
  uLongf written = bound;
  int rc = compress2(reinterpret_cast<Bytef*>(out.data() + header), &written, data.data(),
                     static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) return {};
  out.resize(header + written);
  return out;
}

std::string unpack_data(std::span<const std::uint8_t> block) {
  if (block.size() < 8 || get_u32(block, 0) != kPackedBlockMagic) return {};
  std::uint32_t size = get_u32(block, 4);
  if (size == 0) return {};
  // The output may take up to twice the stated size. It grows with what the
  // stream really yields, so a block that lies about its size costs no more
  // memory than its data.
  const std::uint64_t capacity = 2ull * size;
  if (block.size() - 8 > std::numeric_limits<uInt>::max()) return {};

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = const_cast<Bytef*>(block.data() + 8);
  z.avail_in = static_cast<uInt>(block.size() - 8);
  std::string out;
  constexpr std::size_t kChunk = 64 * 1024;
  int rc = Z_OK;
  while (rc == Z_OK) {
    const std::size_t room = static_cast<std::size_t>(capacity - out.size());
    if (room == 0) break;  // the stream wants more than twice the stated size
    const std::size_t step = room < kChunk ? room : kChunk;
    const std::size_t before = out.size();
    out.resize(before + step);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
    z.avail_out = static_cast<uInt>(step);
    rc = inflate(&z, Z_NO_FLUSH);
    out.resize(before + (step - z.avail_out));
    // A stream that ends early (no input left, no progress) is an error.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0)) break;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return {};
  return out;
}

}  // namespace kethra::resources
