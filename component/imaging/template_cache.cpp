#include "component/imaging/template_cache.h"

#include "component/imaging/bmp.h"

namespace kethra::imaging {

TemplateCache::TemplateCache(PathResolver resolve) : resolve_(std::move(resolve)) {}

std::shared_ptr<const Template> TemplateCache::get(std::string_view gbk_path, std::string* error) {
  auto failed = [error](std::string why) -> std::shared_ptr<const Template> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (gbk_path.empty()) return failed("empty template path");
  const std::filesystem::path path = resolve_ ? resolve_(gbk_path) : std::filesystem::path(std::string(gbk_path));
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path, ec);
  if (ec) return failed("template file not found");
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return failed("template file not readable");
  {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(gbk_path);
    if (it != entries_.end() && it->second.time == time && it->second.size == size) return it->second.picture;
  }
  BmpRead read = read_bmp_file(path);
  if (!read.ok()) return failed(read.error);
  auto picture = std::make_shared<const Template>(std::move(read.bitmap));
  std::lock_guard lock(mutex_);
  entries_.insert_or_assign(std::string(gbk_path), Entry{time, size, picture});
  return picture;
}

std::vector<std::shared_ptr<const Template>> TemplateCache::get_list(std::string_view gbk_paths, std::string* error) {
  std::vector<std::shared_ptr<const Template>> list;
  bool reported = false;
  for (std::size_t start = 0;;) {
    const auto bar = gbk_paths.find('|', start);
    std::string why;
    list.push_back(get(gbk_paths.substr(start, bar == std::string_view::npos ? bar : bar - start), &why));
    if (!list.back() && !reported && error) {
      *error = why;
      reported = true;
    }
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return list;
}

void TemplateCache::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::size_t TemplateCache::size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::vector<const Template*> template_pointers(const std::vector<std::shared_ptr<const Template>>& list) {
  std::vector<const Template*> out;
  out.reserve(list.size());
  for (const auto& t : list) out.push_back(t.get());
  return out;
}

}  // namespace kethra::imaging
