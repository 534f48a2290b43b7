#pragma once
// Template pictures loaded from BMP files once and kept while the file stays the
// same (same modification time and size).
//
// Paths arrive as the component receives them: GBK text, often with "\" as the
// separator. A resolver supplied by the owner turns such a path into a file
// system path (on Windows through the GBK code page, on Linux through the host's
// mapping); the cache itself knows no encoding.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "component/imaging/picture_search.h"

namespace kethra::imaging {

using PathResolver = std::function<std::filesystem::path(std::string_view gbk_path)>;

class TemplateCache {
 public:
  explicit TemplateCache(PathResolver resolve);

  // The template of one file; nullptr when it cannot be read (reason in *error).
  std::shared_ptr<const Template> get(std::string_view gbk_path, std::string* error = nullptr);

  // A "|"-joined list of paths, one entry per piece in order; entries of files
  // that cannot be read are nullptr (so hit indices stay list positions). The
  // first failure's reason goes to *error.
  std::vector<std::shared_ptr<const Template>> get_list(std::string_view gbk_paths, std::string* error = nullptr);

  void clear();
  std::size_t size() const;

 private:
  struct Entry {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    std::shared_ptr<const Template> picture;
  };
  PathResolver resolve_;
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// Raw pointers for find_pictures, in the same order.
std::vector<const Template*> template_pointers(const std::vector<std::shared_ptr<const Template>>& list);

}  // namespace kethra::imaging
