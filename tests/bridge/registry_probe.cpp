#include "tests/bridge/registry_probe.h"

#include <windows.h>
#include <objbase.h>

#include "platform/text.h"

namespace kethra::bridge::testing {

std::string registered_server_path(const std::string& prog_id) {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(platform::gbk_to_wide(prog_id).c_str(), &clsid))) return {};
  wchar_t clsid_text[64] = {};
  if (StringFromGUID2(clsid, clsid_text, 64) == 0) return {};
  const std::wstring key = std::wstring(L"CLSID\\") + clsid_text + L"\\InprocServer32";
  wchar_t path[MAX_PATH * 2] = {};
  DWORD size = sizeof(path);
  if (RegGetValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, path, &size) !=
      ERROR_SUCCESS)
    return {};
  return platform::wide_to_gbk(path);
}

}  // namespace kethra::bridge::testing
