#pragma once
// Component paths (GBK, "\" separators, as callers pass them) as paths the
// file system opens: UTF-16 on Windows (code page 936), the platform's host
// mapping on Linux.
#include <filesystem>
#include <string>

namespace kethra::component {

std::filesystem::path native_path(const std::string& gbk_path);

// `path` as given when it is absolute ("C:\x", "\x", "\\server\x"), else the
// base folder of SetPath followed by it, with one "\" between them.
std::string resolve_path(const std::string& base_folder, const std::string& path);

}  // namespace kethra::component
