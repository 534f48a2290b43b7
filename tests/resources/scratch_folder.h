#pragma once
// A fresh folder under the temporary folder for one test, removed afterwards,
// and a listing of what lies in it, as GBK paths the way the assistant names
// them. The only place the tests reach past platform/files.h to the file
// system: the platform has no folder listing or tree removal of its own.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

#if defined(_WIN32)
#include <process.h>
#define KETHRA_TEST_PID _getpid()
#else
#include <unistd.h>
#define KETHRA_TEST_PID ::getpid()
#endif

namespace kethra::resources::testing {

inline std::filesystem::path native_path(const std::string& gbk) {
#if defined(_WIN32)
  return std::filesystem::path(platform::gbk_to_wide(gbk));
#else
  return std::filesystem::path(platform::host_native_path(gbk));
#endif
}

inline std::string gbk_name(const std::filesystem::path& p) {
#if defined(_WIN32)
  return platform::wide_to_gbk(p.wstring());
#else
  return platform::utf8_to_gbk(p.string());
#endif
}

class ScratchFolder {
 public:
  ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = platform::get_special_folder(platform::kFolderTemporary) + "kethra-resources-" +
            std::to_string(KETHRA_TEST_PID) + "-" + std::to_string(counter++) + "\\";
    std::error_code ec;
    std::filesystem::remove_all(native_path(path_), ec);
    platform::create_directory(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(native_path(path_), ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Ends with "\".
  const std::string& path() const { return path_; }

  // Every file and folder below, relative, "\" separators, folders ending
  // with "\", sorted.
  std::vector<std::string> list() const {
    std::vector<std::string> entries;
    std::filesystem::path root = native_path(path_);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      std::string name = gbk_name(std::filesystem::relative(e.path(), root));
      for (std::size_t i = 0; i < name.size(); i += platform::gbk_char_length(name, i))
        if (name[i] == '/') name[i] = '\\';
      if (e.is_directory()) name += "\\";
      entries.push_back(name);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

 private:
  std::string path_;
};

}  // namespace kethra::resources::testing
