#pragma once
// A file carried inside the binary: its name and its bytes.
#include <cstdint>
#include <span>
#include <string_view>

namespace kethra::resources {

struct EmbeddedFile {
  std::string_view name;  // GBK
  std::span<const std::uint8_t> bytes;
};

}  // namespace kethra::resources
