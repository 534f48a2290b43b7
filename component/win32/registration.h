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

// The machine's classes first (HKEY_CLASSES_ROOT), and the user's
// `user_root`\Software\Classes when that is refused (no administrator
// rights). Removal takes ours out of both.
HRESULT register_in(HKEY machine_classes, HKEY user_root, const std::wstring& dll_path, Registration what);

// DllRegisterServer / DllUnregisterServer: register_in(HKEY_CLASSES_ROOT,
// HKEY_CURRENT_USER, this DLL's path).
HRESULT register_server(Registration what);

}  // namespace kethra::component::win32
