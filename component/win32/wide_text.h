#pragma once
// GBK <-> UTF-16 at the COM and Win32 edges, always with code page 936 so a
// system with another ANSI code page reads the same bytes.
#include "component/win32/windows_api.h"

#include <string>
#include <string_view>

namespace kethra::component::win32 {

inline constexpr UINT kGbkCodePage = 936;

inline std::wstring wide_from_gbk(std::string_view text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

inline std::string gbk_from_wide(std::wstring_view text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                              nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(kGbkCodePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

}  // namespace kethra::component::win32
