// Profile (.ini) files, read and written the way Windows profile functions
// do: section and key names compared without ASCII case, blanks around names
// and values trimmed, the first matching section and key win. Bytes on disk
// are GBK; written lines end with "\r\n".
#pragma once

#include <string>

namespace kethra::platform {

// Longest value read_ini_item returns, in bytes; longer values are cut there
// (never in the middle of a double-byte character).
inline constexpr int kIniValueLimit = 10239;

// The value of `key` in `section` of the file at `path` (GBK path), or
// `default_value` when the file, the section or the key is missing.
// A value enclosed in one pair of matching quotes loses them.
std::string read_ini_item(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& default_value = "");

// Sets `key` in `section`: creates the file and the section when missing,
// replaces the first existing line of the key, otherwise appends the key at
// the end of its section. The whole file is written to a temporary file and
// renamed over the old one under the process-wide file lock (see files.h), so
// an interrupted write leaves the old file whole. False when the section or
// key is empty, the file cannot be written, or it exists and cannot be read
// (it is then left as it is).
bool write_ini_item(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value);

}  // namespace kethra::platform
