/*
 * Answers questions about windows and the screen, and makes small changes to windows, through
 * user32 calls on handles passed as integers. Functions that read or change one window first check
 * that it is live, and a dead one gives the empty answer of the return type: nullopt, empty text,
 * 0 or false. Class names and titles are GBK outside and UTF-16 in the calls.
 */
#include "component/window_queries.h"

#include "component/win32/handles.h"
#include "component/win32/wide_text.h"

namespace kethra::component {
using win32::from_hwnd;
using win32::to_hwnd;

bool is_live_window(std::int64_t window) { return window != 0 && IsWindow(to_hwnd(window)); }

std::optional<Box> client_box(std::int64_t window) {
  HWND hwnd = to_hwnd(window);
  RECT r{};
  // The window can vanish after the live check, so the result of the call itself is tested too.
  if (!is_live_window(window) || !GetClientRect(hwnd, &r)) return std::nullopt;
  POINT origin{0, 0};
  if (!ClientToScreen(hwnd, &origin)) return std::nullopt;
  // GetClientRect always gives left and top as 0, so right and bottom are the size. An 800x600
  // client area at (100, 130) becomes {100, 130, 900, 730}.
  return Box{origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
}

std::optional<Box> window_box(std::int64_t window) {
  RECT r{};
  if (!is_live_window(window) || !GetWindowRect(to_hwnd(window), &r)) return std::nullopt;
  return Box{r.left, r.top, r.right, r.bottom};
}

std::string window_title(std::int64_t window) {
  if (!is_live_window(window)) return {};
  HWND hwnd = to_hwnd(window);
  int n = GetWindowTextLengthW(hwnd);
  if (n <= 0) return {};
  // The reported length leaves out the terminator, hence the extra character. It can also be
  // larger than the real text, so the string is cut to the count the second call returns.
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  n = GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return win32::gbk_from_wide(text);
}

std::string window_class(std::int64_t window) {
  if (!is_live_window(window)) return {};
  wchar_t name[256] = {};
  int n = GetClassNameW(to_hwnd(window), name, 256);
  return n > 0 ? win32::gbk_from_wide(std::wstring_view(name, static_cast<std::size_t>(n))) : std::string();
}

std::int64_t find_top_window(const std::string& class_name, const std::string& title) {
  return find_child_window(0, class_name, title);
}

std::int64_t find_child_window(std::int64_t parent, const std::string& class_name, const std::string& title) {
  const std::wstring c = win32::wide_from_gbk(class_name), t = win32::wide_from_gbk(title);
  // A null parent searches the top-level windows. An empty filter must become a null pointer,
  // since an empty string would match only windows whose title is empty. The test is on the
  // arguments because c_str() never returns null.
  HWND found = FindWindowExW(parent ? to_hwnd(parent) : nullptr, nullptr, class_name.empty() ? nullptr : c.c_str(),
                             title.empty() ? nullptr : t.c_str());
  return found ? from_hwnd(found) : 0;
}

std::int64_t foreground_window() {
  HWND w = GetForegroundWindow();
  return w ? from_hwnd(w) : 0;
}

std::uint32_t window_process_id(std::int64_t window) {
  // Stays 0 when the window is dead or the query fails, so 0 means no process was found.
  DWORD pid = 0;
  if (is_live_window(window)) GetWindowThreadProcessId(to_hwnd(window), &pid);
  return pid;
}

bool window_visible(std::int64_t window) { return is_live_window(window) && IsWindowVisible(to_hwnd(window)); }
int screen_width() { return GetSystemMetrics(SM_CXSCREEN); }
int screen_height() { return GetSystemMetrics(SM_CYSCREEN); }

int screen_depth() {
  // A null window gives the DC of the whole screen, which still has to be released.
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return 0;
  int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return bits;
}

bool change_window_title(std::int64_t window, const std::string& title) {
  return is_live_window(window) && SetWindowTextW(to_hwnd(window), win32::wide_from_gbk(title).c_str());
}

bool place_window(std::int64_t window, int screen_x, int screen_y) {
  return is_live_window(window) &&
         SetWindowPos(to_hwnd(window), nullptr, screen_x, screen_y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A client size becomes a window size through the frame of the window's own styles.
bool resize_window(std::int64_t window, int width, int height, bool client) {
  if (!is_live_window(window)) return false;
  HWND hwnd = to_hwnd(window);
  if (client) {
    // The frame is worked out around a client area at the origin, so left and top usually turn
    // negative. With 8-pixel borders and a 31-pixel top, 800x600 becomes {-8, -31, 808, 608}, a
    // window of 816x639.
    RECT frame{0, 0, width, height};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
    if (!AdjustWindowRectEx(&frame, style, GetMenu(hwnd) != nullptr, ex_style)) return false;
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
  }
  // The flags make the call ignore the zero position and the null z-order window, so only the size
  // changes and the window is not activated.
  return SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace kethra::component
