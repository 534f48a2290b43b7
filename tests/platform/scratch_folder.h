// A fresh, private folder for one test, as a GBK path without trailing "\".
// Host: drive C is mapped onto a new Linux temporary folder (removed at the
// end) and the current, run and special folders are put inside it. Windows:
// a new folder under the system's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "platform/files.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#endif

namespace kethra::platform::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
#if defined(_WIN32)
    static std::atomic<int> counter{0};
    path_ = join_path(get_special_folder(kFolderTemporary),
                      "kethra-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                          std::to_string(counter++));
#else
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kethra-platform-XXXXXX";
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    linux_root_ = pattern;
    set_host_drive_root('C', linux_root_);
    path_ = "C:\\scratch";
#endif
    EXPECT_TRUE(create_directory(path_));
#if !defined(_WIN32)
    EXPECT_TRUE(set_current_directory(path_));
    set_host_run_directory(path_ + "\\run");
    set_host_special_folder(kFolderTemporary, path_ + "\\temp");
    set_host_special_folder(kFolderDesktop, path_ + "\\desktop");
#endif
  }
  ~ScratchFolder() {
#if !defined(_WIN32)
    std::error_code ignored;
    std::filesystem::remove_all(linux_root_, ignored);
#endif
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return join_path(path_, name); }

 private:
  std::string path_;
#if !defined(_WIN32)
  std::string linux_root_;
#endif
};

}  // namespace kethra::platform::testing
