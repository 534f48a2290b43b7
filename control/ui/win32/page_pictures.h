// Pictures of the real window, for the README and the Wine test.
#pragma once

#include <windows.h>

#include <string>

#include "component/imaging/bitmap.h"

namespace kethra::control::ui {

// The whole window (frame included) as it is drawn now. Empty on failure.
imaging::Bitmap capture_window(HWND hwnd);
// Captures the window and writes a 24-bit BMP to the GBK path.
bool save_window_picture(HWND hwnd, const std::string& path);

}  // namespace kethra::control::ui
