// Creates the Win32 child window of one control of the table, with the
// class and styles its kind calls for, at its place in the client area.
#pragma once

#include <windows.h>

#include "control/ui/controls.h"

namespace kethra::control::ui {

// nullptr for the units that are not shown, and when creation fails (the
// error is then in GetLastError).
HWND create_control(HWND parent, HINSTANCE instance, const ControlSpec& spec);

// The font for the controls: one that has Chinese glyphs, in a face a
// Chinese system has; the GUI font when there is none.
HFONT create_ui_font();

}  // namespace kethra::control::ui
