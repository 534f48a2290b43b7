#pragma once
// Questions about top-level windows and the screen that the window methods
// answer, and the few changes they make to a window. Win32: user32. Host: the platform's window registry, each window's
// client area at the screen origin with no frame, its size from the Display
// registered for it.
#include <cstdint>
#include <optional>
#include <string>

namespace kethra::component {

struct Box {  // screen coordinates; right, bottom exclusive
  int left = 0, top = 0, right = 0, bottom = 0;
};

bool is_live_window(std::int64_t window);
std::optional<Box> client_box(std::int64_t window);  // the client area on the screen
std::optional<Box> window_box(std::int64_t window);  // the whole window with its frame
std::string window_title(std::int64_t window);
std::string window_class(std::int64_t window);
// Empty class or title: no filter on it. 0 when none matches.
std::int64_t find_top_window(const std::string& class_name, const std::string& title);
// A child of `parent` (0: a top-level window) with that class and title.
std::int64_t find_child_window(std::int64_t parent, const std::string& class_name, const std::string& title);
std::int64_t foreground_window();
std::uint32_t window_process_id(std::int64_t window);
bool window_visible(std::int64_t window);
int screen_width();
int screen_height();
int screen_depth();  // bits per pixel

// False when the window is gone or cannot be changed that way.
bool change_window_title(std::int64_t window, const std::string& title);
bool place_window(std::int64_t window, int screen_x, int screen_y);
// The whole window's size, or its client area's when `client` is set.
bool resize_window(std::int64_t window, int width, int height, bool client);

}  // namespace kethra::component
