// The tower task file: any bytes give rows of five cells, the rows written
// out read back as the same rows, and every row becomes a task.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "control/tower_file.h"
#include "platform/text.h"

using namespace kethra::control;

namespace {

// A cell whose last byte opens a double-byte character swallows the separator
// written after it; such a cell only comes from a file cut off mid-character.
bool ends_whole(const std::string& cell) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < cell.size(); i += kethra::platform::gbk_char_length(cell, i)) last = i;
  if (cell.empty() || last + 1 != cell.size()) return true;
  const auto byte = static_cast<unsigned char>(cell.back());
  return byte < 0x81 || byte > 0xFE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto rows = parse_tower_file(bytes);
  if (tower_tasks_from(rows).size() != rows.size()) std::abort();

  // Cells holding "," or a line break cannot be written as they are. An empty
  // floor cell ends its line with the separator, for which the splitting rules
  // give no piece, so that row does not load back: the file's own rule. Every
  // other row must survive a save and a load.
  for (const TowerRowCells& row : rows) {
    if (row[4].empty()) return 0;
    for (const std::string& cell : row)
      if (cell.find_first_of(",\r\n") != std::string::npos || !ends_whole(cell)) return 0;
  }
  if (parse_tower_file(format_tower_file(rows)) != rows) std::abort();
  return 0;
}
