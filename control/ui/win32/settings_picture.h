// The picture in 图片框2: the game's own settings panel as the user is to set
// it, drawn rather than carried as pixels.
#pragma once

#include <windows.h>

namespace kethra::control::ui {

void draw_settings_picture(HDC dc, const RECT& area, HFONT font);

}  // namespace kethra::control::ui
