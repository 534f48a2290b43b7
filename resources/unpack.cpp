#include "resources/unpack.h"

#include "platform/files.h"
#include "platform/zip.h"
#include "resources/packed_block.h"
#include "resources/resource_pack.h"

namespace kethra::resources {

UnpackOutcome unpack_resources(const std::string& resource_folder, std::span<const EmbeddedFile> pack) {
  std::string folder = resource_folder;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  UnpackOutcome outcome;
  auto write_block = [&](const EmbeddedFile& block) {
    std::string bytes = unpack_data(block.bytes);
    if (bytes.empty()) ++outcome.empty_blocks;
    if (platform::write_file(folder + std::string(block.name), bytes)) ++outcome.files_written;
  };
  // The archive first, expanded at once, then the dictionaries.
  for (const EmbeddedFile& block : pack) {
    if (block.name != "1.zip") continue;
    write_block(block);
    outcome.archive_expanded = platform::unzip(folder + "1.zip", folder);
  }
  for (const EmbeddedFile& block : pack)
    if (block.name != "1.zip") write_block(block);
  return outcome;
}

UnpackOutcome unpack_resource_pack(const std::string& resource_folder) {
  return unpack_resources(resource_folder, resource_pack());
}

}  // namespace kethra::resources
