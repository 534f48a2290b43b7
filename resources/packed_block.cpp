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
  std::uint64_t capacity = 2ull * size;
  if (capacity > std::numeric_limits<uInt>::max() || block.size() - 8 > std::numeric_limits<uInt>::max()) return {};

  std::string out(static_cast<std::size_t>(capacity), '\0');
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return {};
  z.next_in = const_cast<Bytef*>(block.data() + 8);
  z.avail_in = static_cast<uInt>(block.size() - 8);
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(capacity);
  int rc = inflate(&z, Z_FINISH);
  std::size_t produced = z.total_out;
  inflateEnd(&z);
  // Z_BUF_ERROR with no room left means the stream wanted more than twice
  // the stated size: refused rather than cut short.
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

}  // namespace kethra::resources
