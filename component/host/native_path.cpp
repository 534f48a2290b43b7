#include "component/native_path.h"

#include "platform/files.h"

namespace kethra::component {

std::filesystem::path native_path(const std::string& gbk_path) {
  return std::filesystem::path(platform::host_native_path(gbk_path));
}

}  // namespace kethra::component
