// Resource ids of the main window's .rc (usable from C++ and windres).
#pragma once

#define KETHRA_ICON_ID 101
