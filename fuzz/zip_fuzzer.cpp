// Zip archives from outside: any bytes unpack or fail cleanly, and nothing is
// ever written outside the target folder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/temp_drive.h"
#include "platform/files.h"
#include "platform/zip.h"

using namespace kethra::platform;
namespace fs = std::filesystem;

namespace {

// Drive X holds the archive and the target folder and nothing else.
fs::path g_drive;
const std::string kArchive = "X:\\in.zip";
const std::string kTarget = "X:\\out";

// True when the only things on the drive are the archive and what lies under
// the target folder; links anywhere count as an escape too.
bool stayed_inside() {
  const fs::path archive = host_native_path(kArchive);
  const fs::path target = host_native_path(kTarget);
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(g_drive, error); !error && it != fs::end(it);
       it.increment(error)) {
    const fs::path& p = it->path();
    if (fs::is_symlink(it->symlink_status())) return false;
    if (p == archive || p == target) continue;
    auto [end, ignored] = std::mismatch(target.begin(), target.end(), p.begin(), p.end());
    if (end != target.end()) return false;
  }
  return !error;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_drive = kethra::fuzz::map_temp_drive("kethra-fuzz-zip");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(g_drive, ignored)) fs::remove_all(entry.path(), ignored);
  {
    std::ofstream out(host_native_path(kArchive), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  unzip(kArchive, kTarget);
  if (!stayed_inside()) std::abort();
  return 0;
}
