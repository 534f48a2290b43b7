#pragma once
// Drive X of the host path mapping in a fresh temporary folder for one fuzzer
// process, removed again when the process ends normally.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "platform/files.h"

namespace kethra::fuzz {

inline std::filesystem::path& temp_drive_folder() {
  static std::filesystem::path folder;
  return folder;
}

inline const std::filesystem::path& map_temp_drive(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) std::abort();
  temp_drive_folder() = pattern;
  platform::set_host_drive_root('x', pattern);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(temp_drive_folder(), ignored);
  });
  return temp_drive_folder();
}

}  // namespace kethra::fuzz
