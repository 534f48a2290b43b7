// GBK conversions on Windows, always through code page 936 so that a system
// with another ANSI code page reads and writes the same bytes.
#include <windows.h>

#include <string>

#include "platform/text.h"

namespace kethra::platform {
namespace {

constexpr UINT kGbk = 936;

std::wstring to_wide(UINT code_page, std::string_view in) {
  if (in.empty()) return {};
  int n = MultiByteToWideChar(code_page, 0, in.data(), static_cast<int>(in.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, in.data(), static_cast<int>(in.size()), out.data(), n);
  return out;
}

std::string from_wide(UINT code_page, std::wstring_view in) {
  if (in.empty()) return {};
  int n = WideCharToMultiByte(code_page, 0, in.data(), static_cast<int>(in.size()), nullptr, 0,
                              nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, in.data(), static_cast<int>(in.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

std::wstring_view as_wide(std::u16string_view s) {
  return {reinterpret_cast<const wchar_t*>(s.data()), s.size()};
}

}  // namespace

std::wstring gbk_to_wide(std::string_view gbk) { return to_wide(kGbk, gbk); }
std::string wide_to_gbk(std::wstring_view wide) { return from_wide(kGbk, wide); }

std::u16string gbk_to_utf16(std::string_view gbk) {
  std::wstring w = gbk_to_wide(gbk);
  return {reinterpret_cast<const char16_t*>(w.data()), w.size()};
}

std::string utf16_to_gbk(std::u16string_view utf16) { return wide_to_gbk(as_wide(utf16)); }

std::string gbk_to_utf8(std::string_view gbk) { return from_wide(CP_UTF8, gbk_to_wide(gbk)); }

std::string utf8_to_gbk(std::string_view utf8) { return wide_to_gbk(to_wide(CP_UTF8, utf8)); }

}  // namespace kethra::platform
