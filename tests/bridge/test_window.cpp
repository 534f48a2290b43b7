#include "tests/bridge/test_window.h"

#include <windows.h>

namespace kethra::bridge::testing {
namespace {

constexpr wchar_t kClassName[] = L"KethraBridgeTestWindow";

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(window, message, w, l);
}

}  // namespace

TestWindow::TestWindow(int width, int height, std::uint32_t rgb) {
  HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
  brush_ = brush;
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = brush;
  window_class.lpszClassName = kClassName;
  RegisterClassW(&window_class);  // a second window reuses the class (and its first brush)
  RECT frame{0, 0, width, height};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND window = CreateWindowExW(0, kClassName, L"bridge test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50,
                                50, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, window_class.hInstance, nullptr);
  handle_ = reinterpret_cast<std::int64_t>(window);
  if (window != nullptr) {
    UpdateWindow(window);
    pump();
  }
}

TestWindow::~TestWindow() {
  if (handle_ != 0) DestroyWindow(reinterpret_cast<HWND>(handle_));
  pump();
  if (brush_ != nullptr) DeleteObject(static_cast<HBRUSH>(brush_));
}

void TestWindow::pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace kethra::bridge::testing
