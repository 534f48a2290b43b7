// A fresh, private folder for one test, as a GBK path without trailing "\".
// Host: drive C is mapped onto a new Linux temporary folder (removed at the
// end) and the current, run and special folders are put inside it. Windows:
// a new folder under the system's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "platform/text.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>

#include <cstdlib>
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
    // Wine hands out the same small process ids again, so a folder of an
    // earlier run may be there: start empty.
    remove_windows_folder();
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
#if defined(_WIN32)
    remove_windows_folder();
#else
    std::error_code ignored;
    std::filesystem::remove_all(linux_root_, ignored);
#endif
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return join_path(path_, name); }

 private:
#if defined(_WIN32)
  void remove_windows_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(gbk_to_wide(path_)), ignored);
  }
#endif
  std::string path_;
#if !defined(_WIN32)
  std::string linux_root_;
#endif
};

}  // namespace kethra::platform::testing
