// The few file primitives that differ per system, used by files_common.cpp
// to build atomic writes. Paths are GBK, as everywhere in this layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kethra::platform::native {

// Creates a file that must not exist yet, writes all of `data` and flushes it
// to disk. On any failure the partial file is removed and false returned.
bool write_new_file(const std::string& path, std::string_view data);

// Renames `from` over `to`, replacing `to` when it exists, in one step.
bool replace_file(const std::string& from, const std::string& to);

// The whole file at a non-empty path, or why it could not be read.
FileRead read_whole_file(const std::string& path);

std::uint32_t process_id();

}  // namespace kethra::platform::native
