#pragma once
// Window handles cross the method table as integers; a 32-bit value is
// widened with its sign, as window handles are between 32- and 64-bit code.
#include "component/win32/windows_api.h"

#include <cstdint>

namespace kethra::component::win32 {

inline HWND to_hwnd(std::int64_t window) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window)); }
inline std::int64_t from_hwnd(HWND window) {
  return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window));
}

}  // namespace kethra::component::win32
