#include "component/host/window_backends.h"

#include <map>
#include <mutex>

namespace kethra::component::host {
namespace {
std::mutex g_lock;
std::map<std::int64_t, WindowBackend>& registry() {
  static std::map<std::int64_t, WindowBackend> backends;
  return backends;
}
}  // namespace

void register_window_backend(std::int64_t window, WindowBackend backend) {
  std::lock_guard lock(g_lock);
  registry()[window] = std::move(backend);
}

void unregister_window_backend(std::int64_t window) {
  std::lock_guard lock(g_lock);
  registry().erase(window);
}

WindowBackend find_window_backend(std::int64_t window) {
  std::lock_guard lock(g_lock);
  auto it = registry().find(window);
  return it == registry().end() ? WindowBackend{} : it->second;
}

}  // namespace kethra::component::host
