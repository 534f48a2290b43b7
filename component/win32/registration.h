#pragma once
// Registry entries of the class "dm.dmsoft". Registration and unregistration
// are one walk over one table, so they stay symmetric.
#include "component/win32/windows_api.h"

#include <string>

namespace kethra::component::win32 {

enum class Registration { Install, Remove };

// Writes (Install) or removes (Remove) our entries under a classes key such as
// HKEY_CLASSES_ROOT. Removal deletes only the values we write and then each of
// our keys that is left empty, so entries others added survive.
HRESULT apply_registration(HKEY classes, const std::wstring& dll_path, Registration what);

// DllRegisterServer / DllUnregisterServer: HKEY_CLASSES_ROOT first, and
// HKEY_CURRENT_USER\Software\Classes when that is refused (no administrator rights).
HRESULT register_server(Registration what);

}  // namespace kethra::component::win32
