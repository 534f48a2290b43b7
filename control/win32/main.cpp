// kethra.exe: the assistant with its real main window.
#include <windows.h>

#include "control/program.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return kethra::control::StartProgram(); }
