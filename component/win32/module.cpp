/*
 * Keeps the module handle and one atomic count in which objects and server locks look the same;
 * the module is in use while that count is above zero.
 */
#include "component/win32/module.h"

#include <atomic>

namespace kethra::component::win32 {
namespace {
HMODULE g_module = nullptr;
std::atomic<long> g_locks{0};
}  // namespace

HMODULE module_handle() { return g_module; }
void set_module_handle(HMODULE module) { g_module = module; }
void module_add_ref() { ++g_locks; }
void module_release() { --g_locks; }
bool module_in_use() { return g_locks.load() > 0; }

std::wstring module_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    // When the buffer is too small the call returns the buffer's full size, so only a smaller n
    // means a whole path. A 300-character path fills 260, then fits in 520.
    DWORD n = GetModuleFileNameW(g_module, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace kethra::component::win32
