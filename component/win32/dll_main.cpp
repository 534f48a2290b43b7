// The four exports of dm.dll and a minimal DllMain.
#include "component/win32/windows_api.h"

#include "component/win32/class_factory.h"
#include "component/win32/module.h"
#include "component/win32/registration.h"

using namespace kethra::component::win32;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  // Thread notifications stay on: the statically linked runtime keeps
  // per-thread data through them.
  if (reason == DLL_PROCESS_ATTACH) set_module_handle(instance);
  return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return get_class_object(clsid, iid, out);
}

extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow() { return module_in_use() ? S_FALSE : S_OK; }

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer() { return register_server(Registration::Install); }

extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer() { return register_server(Registration::Remove); }
