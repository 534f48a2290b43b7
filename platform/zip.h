// Unpacking zip archives.
#pragma once

#include <string>

namespace kethra::platform {

// Unpacks every folder and file of the archive at `archive_path` under
// `target_folder` (both GBK paths), overwriting existing files. Entry names
// are GBK (with "/" or "\" separators) and become the platform's names. An
// entry whose name is absolute ("/x", "\x", "C:\x", "C:x") or climbs out of
// the target folder ("..") is skipped, never written. False when the archive
// cannot be read or a folder or file of it cannot be made (the others are
// still written); true otherwise, also when entries were skipped.
bool unzip(const std::string& archive_path, const std::string& target_folder);

}  // namespace kethra::platform
