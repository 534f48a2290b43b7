#pragma once
// The class objects this DLL serves, looked up from one table by CLSID.
#include "component/win32/windows_api.h"

namespace kethra::component::win32 {

// CLSID of "dm.dmsoft": {FF1FF966-00DA-4CD8-9FDF-7630FC5FF400}.
extern const CLSID kClsidDmsoft;

// DllGetClassObject's body: a factory for a known class, else CLASS_E_CLASSNOTAVAILABLE.
HRESULT get_class_object(REFCLSID clsid, REFIID iid, void** out);

}  // namespace kethra::component::win32
