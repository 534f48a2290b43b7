#pragma once
// Writing the resource pack out at the start of a run, in this order (each
// file overwriting an earlier one of the same name):
//   1. the block of "1.zip" unpacked and written to R + "1.zip";
//   2. that archive expanded into R, which creates "图片" and its sub-folders;
//   3.-5. the blocks of "1.txt", "2.txt", "3.txt" unpacked and written to R + name.
// R is the resource folder, ending with "\" (one is added when it does not).
// A block that does not unpack gives an empty file. Registering the
// dictionaries with the component is the worker's next step, not this one's.
#include <span>
#include <string>

#include "resources/embedded_file.h"
#include "resources/packed_block.h"  // unpack_data

namespace kethra::resources {

// What happened, for the log; the run goes on whatever it says.
struct UnpackOutcome {
  int files_written = 0;     // of the pack's blocks (an empty file counts)
  int empty_blocks = 0;      // blocks that did not unpack
  bool archive_expanded = false;
};

UnpackOutcome unpack_resources(const std::string& resource_folder, std::span<const EmbeddedFile> pack);
// The same with the pack this binary carries.
UnpackOutcome unpack_resource_pack(const std::string& resource_folder);

}  // namespace kethra::resources
