// Host windows: the platform's registry for titles, classes and processes; the
// client area at the screen origin, as large as the registered Display.
#include "component/window_queries.h"

#include "component/host/window_backends.h"
#include "platform/processes.h"

namespace kethra::component {
namespace {
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;  // the practice desktop

std::optional<std::string> filter(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional<std::string>(text);
}
}  // namespace

bool is_live_window(std::int64_t window) {
  if (platform::is_window(window)) return true;
  auto backend = host::find_window_backend(window);
  return backend.display && backend.display->alive();
}

std::optional<Box> client_box(std::int64_t window) {
  auto backend = host::find_window_backend(window);
  if (!backend.display || !backend.display->alive()) return std::nullopt;
  return Box{0, 0, backend.display->client_width(), backend.display->client_height()};
}

std::optional<Box> window_box(std::int64_t window) { return client_box(window); }

std::string window_title(std::int64_t window) { return platform::get_window_text(window); }
std::string window_class(std::int64_t window) { return platform::get_class_name(window); }

std::int64_t find_top_window(const std::string& class_name, const std::string& title) {
  return platform::find_window(filter(class_name), filter(title));
}

// Host windows have no children; a parent of 0 searches the top-level windows.
std::int64_t find_child_window(std::int64_t parent, const std::string& class_name, const std::string& title) {
  if (parent != 0) return 0;
  return platform::find_window_ex(0, filter(class_name), filter(title));
}

std::int64_t foreground_window() { return platform::host_foreground_window(); }

std::uint32_t window_process_id(std::int64_t window) {
  std::uint32_t pid = 0;
  platform::get_window_thread_process_id(window, &pid);
  return pid;
}

bool window_visible(std::int64_t window) { return platform::is_window_visible(window); }
int screen_width() { return kScreenWidth; }
int screen_height() { return kScreenHeight; }
int screen_depth() { return 32; }

bool change_window_title(std::int64_t window, const std::string& title) {
  if (!platform::is_window(window)) return false;
  platform::host_set_window_text(window, title);
  return true;
}

// Host windows keep the size and place the practice game gives them.
bool place_window(std::int64_t, int, int) { return false; }
bool resize_window(std::int64_t, int, int, bool) { return false; }

}  // namespace kethra::component
