#pragma once
// The packed block: how the assistant carries each file of its resource pack.
//
//   offset 0  4 bytes  magic 0x033E0F0D, little-endian (bytes 0D 0F 3E 03)
//   offset 4  4 bytes  unpacked size in bytes, unsigned little-endian
//   offset 8  rest     zlib stream (header 78 9C, deflate data, Adler-32)
#include <cstdint>
#include <span>
#include <string>

namespace kethra::resources {

inline constexpr std::uint32_t kPackedBlockMagic = 0x033E0F0Du;

// Packs `data` at zlib's default level (stream header 78 9C). Deterministic.
std::string pack_data(std::span<const std::uint8_t> data);

// The unpacked bytes, or the empty result when the block is shorter than 8
// bytes, lacks the magic, states a size of 0, or its stream does not inflate
// cleanly. The output buffer is twice the stated size; a stream that would
// inflate to more than that gives the empty result too, never a write past
// the buffer.
std::string unpack_data(std::span<const std::uint8_t> block);

}  // namespace kethra::resources
