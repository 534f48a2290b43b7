/*
 * Installs or removes the COM class in the registry from a single table of values. Installing
 * walks the table forwards and stops at the first error; removing walks it backwards, carries on
 * past errors and deletes keys as they become empty. register_in chooses between the machine's and
 * the user's classes, and register_server supplies the real roots and the DLL's path.
 */
#include "component/win32/registration.h"

#include <vector>

#include "component/win32/class_factory.h"
#include "component/win32/module.h"

namespace kethra::component::win32 {
namespace {

constexpr wchar_t kProgId[] = L"dm.dmsoft";
constexpr wchar_t kVersionedProgId[] = L"dm.dmsoft.1";
constexpr wchar_t kDescription[] = L"kethra screen automation";

// One registry value. Several entries may share a key, as the two for InprocServer32 do, so a key
// can go only after its last value.
struct Entry {
  std::wstring key;    // below the classes key
  std::wstring name;   // empty: the key's default value
  std::wstring data;
};

std::wstring clsid_text() {
  // The braced text form of a GUID takes 38 characters and a terminator, so 64 is enough.
  wchar_t buffer[64] = {};
  StringFromGUID2(kClsidDmsoft, buffer, 64);
  return buffer;
}

std::vector<Entry> entries(const std::wstring& dll_path) {
  const std::wstring clsid = L"CLSID\\" + clsid_text();
  return {
      {clsid, L"", kDescription},
      {clsid + L"\\InprocServer32", L"", dll_path},
      {clsid + L"\\InprocServer32", L"ThreadingModel", L"Both"},
      {clsid + L"\\ProgID", L"", kVersionedProgId},
      {clsid + L"\\VersionIndependentProgID", L"", kProgId},
      {kProgId, L"", kDescription},
      {std::wstring(kProgId) + L"\\CLSID", L"", clsid_text()},
      {std::wstring(kProgId) + L"\\CurVer", L"", kVersionedProgId},
      {kVersionedProgId, L"", kDescription},
      {std::wstring(kVersionedProgId) + L"\\CLSID", L"", clsid_text()},
  };
}

// Closes its key at the end of the scope. The handle stays null when opening fails, and then
// nothing is closed.
class RegKey {
 public:
  RegKey() = default;
  ~RegKey() { if (key_) RegCloseKey(key_); }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

LSTATUS install(HKEY classes, const Entry& entry) {
  RegKey key;
  LSTATUS s = RegCreateKeyExW(classes, entry.key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, key.out(), nullptr);
  if (s != ERROR_SUCCESS) return s;
  // The size of a REG_SZ value is in bytes and includes the terminator: "Both" gives (4 + 1) * 2 =
  // 10.
  const auto bytes = static_cast<DWORD>((entry.data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), entry.name.empty() ? nullptr : entry.name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(entry.data.c_str()), bytes);
}

// A key that can't be opened or queried counts as not empty, so remove leaves it in place.
bool key_is_empty(HKEY classes, const std::wstring& path) {
  RegKey key;
  if (RegOpenKeyExW(classes, path.c_str(), 0, KEY_QUERY_VALUE, key.out()) != ERROR_SUCCESS) return false;
  DWORD subkeys = 0, values = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    return false;
  return subkeys == 0 && values == 0;
}

LSTATUS remove(HKEY classes, const Entry& entry) {
  {
    // The inner block closes this handle before the walk below opens and deletes the same key.
    RegKey key;
    LSTATUS s = RegOpenKeyExW(classes, entry.key.c_str(), 0, KEY_SET_VALUE, key.out());
    // A missing key or value counts as removed, so unregistering twice, or after a partial
    // install, succeeds.
    if (s == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (s != ERROR_SUCCESS) return s;
    s = RegDeleteValueW(key.get(), entry.name.empty() ? nullptr : entry.name.c_str());
    if (s != ERROR_SUCCESS && s != ERROR_FILE_NOT_FOUND) return s;
  }
  // Walk up the key's path while what we created is left empty.
  std::wstring path = entry.key;
  // Removing ThreadingModel stops here at once, because InprocServer32 still has its default
  // value. Removing that default next empties the key, which is deleted; the walk then moves up to
  // the class's own key and stops there while that still holds a value or another subkey.
  for (;;) {
    if (!key_is_empty(classes, path)) return ERROR_SUCCESS;
    LSTATUS s = RegDeleteKeyW(classes, path.c_str());
    if (s != ERROR_SUCCESS) return s;
    std::size_t cut = path.rfind(L'\\');
    // A path without a backslash was a top-level key such as dm.dmsoft, so there is no parent left
    // to look at.
    if (cut == std::wstring::npos) return ERROR_SUCCESS;
    path.resize(cut);
    if (path == L"CLSID") return ERROR_SUCCESS;  // the shared CLSID key is never ours
  }
}

}  // namespace

HRESULT apply_registration(HKEY classes, const std::wstring& dll_path, Registration what) {
  std::vector<Entry> all = entries(dll_path);
  if (what == Registration::Install) {
    for (const Entry& entry : all) {
      LSTATUS s = install(classes, entry);
      if (s != ERROR_SUCCESS) return HRESULT_FROM_WIN32(s);
    }
    return S_OK;
  }
  // One entry that can't be removed doesn't keep the others. The first error is returned, and
  // ERROR_SUCCESS converts to S_OK.
  LSTATUS first_failure = ERROR_SUCCESS;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    LSTATUS s = remove(classes, *it);
    if (s != ERROR_SUCCESS && first_failure == ERROR_SUCCESS) first_failure = s;
  }
  return HRESULT_FROM_WIN32(first_failure);
}

HRESULT register_in(HKEY machine_classes, HKEY user_root, const std::wstring& dll_path, Registration what) {
  // HKEY_CLASSES_ROOT is a merged view in which the user's entries hide the machine's. Clearing
  // the user's first lets the pass below reach the machine's. The result here is not reported, as
  // having no entries for the user is normal.
  if (what == Registration::Remove) {
    RegKey user;
    if (RegOpenKeyExW(user_root, L"Software\\Classes", 0, KEY_ALL_ACCESS, user.out()) == ERROR_SUCCESS)
      apply_registration(user.get(), dll_path, what);
  }
  HRESULT hr = apply_registration(machine_classes, dll_path, what);
  // Only a refusal for lack of rights leads to the user's classes; success and other errors are
  // returned as they are.
  if (hr != HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)) return hr;
  if (what == Registration::Remove) return hr;  // ours are there and may not be removed
  apply_registration(machine_classes, dll_path, Registration::Remove);  // a partial write, if any
  RegKey user;
  LSTATUS s = RegCreateKeyExW(user_root, L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, user.out(),
                              nullptr);
  if (s != ERROR_SUCCESS) return HRESULT_FROM_WIN32(s);
  return apply_registration(user.get(), dll_path, what);
}

HRESULT register_server(Registration what) {
  const std::wstring path = module_path();
  if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
  return register_in(HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, path, what);
}

}  // namespace kethra::component::win32
