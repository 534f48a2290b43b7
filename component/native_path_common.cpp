#include "component/native_path.h"

namespace kethra::component {
namespace {
bool is_absolute(const std::string& path) {
  if (!path.empty() && (path[0] == '\\' || path[0] == '/')) return true;
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}
}  // namespace

std::string resolve_path(const std::string& base_folder, const std::string& path) {
  if (base_folder.empty() || is_absolute(path)) return path;
  std::string joined = base_folder;
  if (joined.back() != '\\' && joined.back() != '/') joined += '\\';
  std::size_t skip = 0;
  while (skip < path.size() && (path[skip] == '\\' || path[skip] == '/')) ++skip;
  return joined + path.substr(skip);
}

}  // namespace kethra::component
