/*
 * Builds the path from UTF-16, so it doesn't depend on the system's ANSI code page.
 */
#include "component/native_path.h"

#include "component/win32/wide_text.h"

namespace kethra::component {

std::filesystem::path native_path(const std::string& gbk_path) {
  return std::filesystem::path(win32::wide_from_gbk(gbk_path));
}

}  // namespace kethra::component
