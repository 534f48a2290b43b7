// Windows COM: the calling thread's apartment and creation by ProgID.
#include <windows.h>
#include <objbase.h>
#include <ole2.h>
#include <shlobj.h>

#include "bridge/com_runtime.h"
#include "bridge/win32/com_dispatch.h"
#include "platform/text.h"

namespace kethra::bridge {

bool initialize_com() { return SUCCEEDED(CoInitialize(nullptr)); }

void uninitialize_com() { CoUninitialize(); }

std::shared_ptr<Dispatch> create_object(const std::string& prog_id) {
  const std::wstring wide = platform::gbk_to_wide(prog_id);
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(wide.c_str(), &clsid))) return nullptr;
  IDispatch* dispatch = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return nullptr;
  // "Make it run" as a script's CreateObject does; objects that are not
  // runnable objects are running already.
  OleRun(dispatch);
  auto wrapped = win32::wrap_dispatch(dispatch);
  dispatch->Release();  // the wrapper holds its own reference
  return wrapped;
}

std::string windows_folder() {
  wchar_t folder[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_WINDOWS, FALSE)) return {};
  return platform::wide_to_gbk(folder);
}

}  // namespace kethra::bridge
