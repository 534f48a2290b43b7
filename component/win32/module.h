#pragma once
// The DLL's own state: its module handle and the count of live objects and
// server locks behind DllCanUnloadNow.
#include "component/win32/windows_api.h"

#include <string>

namespace kethra::component::win32 {

HMODULE module_handle();
void set_module_handle(HMODULE module);
void module_add_ref();
void module_release();
bool module_in_use();
// Full path of the DLL, as registration writes it into InprocServer32.
std::wstring module_path();

}  // namespace kethra::component::win32
