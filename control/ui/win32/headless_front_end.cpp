// Windows, headless presentation: the portable tests run the model without a
// visible window. A message-only window still receives the wake message, so
// posted tasks land from any message loop of the window thread (a pumping
// wait included), as with the real window.
#include <windows.h>

#include <memory>

#include "control/ui/headless_front_end.h"
#include "control/ui/win32/win32_window.h"
#include "control/ui/window.h"

namespace kethra::control::ui {

namespace {

constexpr wchar_t kTaskWindowClass[] = L"KethraWindowTasks";

LRESULT CALLBACK task_window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kWakeMessage) {
    if (auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); window != nullptr) {
      try {
        window->process_pending();
      } catch (...) {
        OutputDebugStringA("kethra window: exception in a posted task\n");
      }
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Owns the message-only window; wake() may come from any thread.
class TaskWindow {
 public:
  explicit TaskWindow(Window& window) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &task_window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kTaskWindowClass;
    if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return;
    hwnd_ = CreateWindowExW(0, kTaskWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (hwnd_ != nullptr) SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
  }
  ~TaskWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  }
  TaskWindow(const TaskWindow&) = delete;
  TaskWindow& operator=(const TaskWindow&) = delete;
  void wake() const {
    if (hwnd_ != nullptr) PostMessageW(hwnd_, kWakeMessage, 0, 0);
  }

 private:
  HWND hwnd_ = nullptr;
};

class Win32HeadlessFrontEnd : public HeadlessFrontEnd {
 public:
  explicit Win32HeadlessFrontEnd(std::shared_ptr<TaskWindow> tasks)
      : HeadlessFrontEnd([tasks] { tasks->wake(); }), tasks_(std::move(tasks)) {}

 private:
  std::shared_ptr<TaskWindow> tasks_;
};

}  // namespace

std::unique_ptr<FrontEnd> make_headless_front_end(Window& window) {
  return std::make_unique<Win32HeadlessFrontEnd>(std::make_shared<TaskWindow>(window));
}

}  // namespace kethra::control::ui
