#include "tools/resgen/zip_writer.h"

#include <zip.h>
#include <zlib.h>

namespace kethra::resgen {
namespace {

// "Made by" Unix, format version 2.0: readers then take the names as the
// bytes they are (GBK) instead of translating them from an MS-DOS code page.
constexpr uLong kVersionMadeBy = (3u << 8) | 20u;

}  // namespace

bool write_zip(const std::string& path_utf8, const std::vector<ZipEntry>& entries, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path_utf8 + ": " + why;
    return false;
  };
  zipFile zip = zipOpen64(path_utf8.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return fail("cannot create the archive");
  for (const ZipEntry& e : entries) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = static_cast<uInt>(kEntryTime.year);
    info.tmz_date.tm_mon = static_cast<uInt>(kEntryTime.month - 1);  // 0-based, as struct tm
    info.tmz_date.tm_mday = static_cast<uInt>(kEntryTime.day);
    info.tmz_date.tm_hour = static_cast<uInt>(kEntryTime.hour);
    info.tmz_date.tm_min = static_cast<uInt>(kEntryTime.minute);
    info.tmz_date.tm_sec = static_cast<uInt>(kEntryTime.second);
    info.dosDate = 0;
    // Unix mode bits above, MS-DOS attributes below (directory / archive).
    info.external_fa = e.is_folder() ? (040755u << 16) | 0x10u : (0100644u << 16) | 0x20u;
    int method = e.is_folder() ? 0 : Z_DEFLATED;
    int level = e.is_folder() ? 0 : Z_DEFAULT_COMPRESSION;
    if (zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy, 0,
                                0) != ZIP_OK) {
      zipClose(zip, nullptr);
      return fail("cannot add an entry");
    }
    if (!e.data.empty() &&
        zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) != ZIP_OK) {
      zipCloseFileInZip(zip);
      zipClose(zip, nullptr);
      return fail("cannot write an entry");
    }
    if (zipCloseFileInZip(zip) != ZIP_OK) {
      zipClose(zip, nullptr);
      return fail("cannot finish an entry");
    }
  }
  if (zipClose(zip, nullptr) != ZIP_OK) return fail("cannot finish the archive");
  return true;
}

}  // namespace kethra::resgen
