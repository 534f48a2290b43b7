#pragma once
// Writes the template archive with minizip, the same bytes on every run:
// entries in the order given, folder entries stored without data, files
// deflated at zlib's default level, names GBK with "/" separators (no UTF-8
// flag), every entry dated kEntryTime, the archive marked as made on Unix so
// that readers take the names as they are.
#include <cstdint>
#include <string>
#include <vector>

namespace kethra::resgen {

struct ZipEntry {
  std::string name;  // GBK; a folder's name ends with "/"
  std::vector<std::uint8_t> data;
  bool is_folder() const { return !name.empty() && name.back() == '/'; }
};

// 2026-01-01 00:00:00 (the archive format keeps local time without a zone).
struct EntryTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
inline constexpr EntryTime kEntryTime{};

// False (with the reason) when the file cannot be written.
bool write_zip(const std::string& path_utf8, const std::vector<ZipEntry>& entries, std::string* error);

}  // namespace kethra::resgen
