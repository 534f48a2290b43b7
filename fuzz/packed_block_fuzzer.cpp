// Packed blocks: any bytes unpack to at most twice their stated size or to
// nothing, and any data packs into a block that unpacks to the same data.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "resources/packed_block.h"

using namespace kethra::resources;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string unpacked = unpack_data(bytes);
  if (!unpacked.empty()) {
    const std::uint64_t stated = static_cast<std::uint64_t>(data[4]) | static_cast<std::uint64_t>(data[5]) << 8 |
                                 static_cast<std::uint64_t>(data[6]) << 16 |
                                 static_cast<std::uint64_t>(data[7]) << 24;
    if (unpacked.size() > 2 * stated) std::abort();
  }

  if (size == 0) return 0;
  const std::string block = pack_data(bytes);
  const std::string again =
      unpack_data(std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
  if (again.size() != size || again.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)
    std::abort();
  return 0;
}
