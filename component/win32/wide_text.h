#pragma once
// GBK <-> UTF-16 at the COM and Win32 edges: the platform's conversions, which
// always use code page 936 so a system with another ANSI code page reads the
// same bytes.
#include <string>
#include <string_view>

#include "platform/text.h"

namespace kethra::component::win32 {

inline std::wstring wide_from_gbk(std::string_view text) { return platform::gbk_to_wide(text); }
inline std::string gbk_from_wide(std::wstring_view text) { return platform::wide_to_gbk(text); }

}  // namespace kethra::component::win32
