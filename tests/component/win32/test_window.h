/*
 * Gives tests a real window whose pixels and received input are known exactly. The constructor
 * starts a thread that creates the window, paints it and runs its message loop, and returns once
 * the outcome is known. Window messages update atomic counters that the test thread polls with
 * wait_for. Destruction closes the window, which ends the loop, and then joins the thread.
 */
#pragma once
// A window for the Wine tests, on its own thread with its own message loop:
// it paints a known background and a known picture, and counts the mouse and
// key messages it receives.
#include "component/win32/windows_api.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "component/imaging/bitmap.h"

namespace kethra::component::testing {

class TestWindow {
 public:
  static constexpr int kWidth = 320, kHeight = 240;
  static constexpr std::uint32_t kBackground = 0x204060;

  // `picture` is painted with its top-left at (picture_x, picture_y).
  TestWindow(imaging::Bitmap picture, int picture_x, int picture_y, int width = kWidth, int height = kHeight)
      : picture_(std::move(picture)), picture_x_(picture_x), picture_y_(picture_y), width_(width), height_(height) {
    // Started in the constructor body, when the mutex, the condition variable and the flags
    // declared after `thread_` already exist.
    thread_ = std::thread([this] { run(); });
    std::unique_lock lock(mutex_);
    // `started_` is also set when creation fails, so this wait ends either way and hwnd() is then
    // null.
    ready_.wait(lock, [this] { return started_; });
  }
  ~TestWindow() {
    close();
    thread_.join();
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  int handle() const { return static_cast<int>(reinterpret_cast<std::intptr_t>(hwnd_)); }
  // Posts the request because a window can only be destroyed by its own thread, then polls for up
  // to 2 seconds (200 x 10 ms). `hwnd_` keeps its value, so a second call relies on IsWindow to do
  // nothing.
  void close() {
    if (hwnd_ && IsWindow(hwnd_)) PostMessageW(hwnd_, WM_CLOSE, 0, 0);
    for (int k = 0; k < 200 && hwnd_ && IsWindow(hwnd_); ++k) Sleep(10);
  }

  std::atomic<int> moves{0}, downs{0}, ups{0}, keys{0}, chars{0};
  std::atomic<int> last_x{-1}, last_y{-1};
  std::atomic<WPARAM> down_flags{0};

  // Waits until `counter` reaches `at_least` (messages are handled on the window's thread).
  static bool wait_for(const std::atomic<int>& counter, int at_least) {
    // Gives up after about 5 seconds (500 x 10 ms).
    for (int k = 0; k < 500 && counter.load() < at_least; ++k) Sleep(10);
    return counter.load() >= at_least;
  }

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    // The creation parameter carries the TestWindow, and storing it here lets later messages find
    // it. Messages that arrive before this one find no pointer and get default handling.
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(hwnd, message, w, l);
    return self->handle(hwnd, message, w, l);
  }

  LRESULT handle(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
      case WM_PAINT: paint(hwnd); return 0;
      case WM_MOUSEMOVE: ++moves; remember(l); return 0;
      // The flags are stored before the counter rises, so a thread that sees the new count also
      // sees them.
      case WM_LBUTTONDOWN: down_flags = w; ++downs; remember(l); return 0;
      case WM_LBUTTONUP: ++ups; remember(l); return 0;
      case WM_KEYDOWN: ++keys; return 0;
      case WM_CHAR: ++chars; return 0;
      case WM_DESTROY: PostQuitMessage(0); return 0;
      default: return DefWindowProcW(hwnd, message, w, l);
    }
  }

  void remember(LPARAM l) {
    // Coordinates are signed 16-bit values: 0xFFFF must be read as -1, not 65535.
    last_x = static_cast<short>(LOWORD(l));
    last_y = static_cast<short>(HIWORD(l));
  }

  void paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT all{0, 0, width_, height_};
    // COLORREF stores red in the low byte, so 0x204060 is split into 0x20, 0x40 and 0x60 rather
    // than passed as it is.
    HBRUSH brush = CreateSolidBrush(RGB((kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF, kBackground & 0xFF));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = picture_.width();
    // A negative height marks the rows as top-down; a positive one would paint the picture upside
    // down.
    info.bmiHeader.biHeight = -picture_.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, picture_x_, picture_y_, picture_.width(), picture_.height(), 0, 0, 0,
                      picture_.height(), picture_.pixels().data(), &info, DIB_RGB_COLORS);
    EndPaint(hwnd, &ps);
  }

  void run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KethraComponentTestWindow";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);  // a second window of the process finds the class registered
    RECT frame{0, 0, width_, height_};
    // Enlarges the wanted client size by the border and title bar, so the client area comes out at
    // width_ x height_.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"组件测试", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, wc.hInstance,
                                this);
    if (hwnd) {
      // Forces the first paint before the constructor is released.
      UpdateWindow(hwnd);
    }
    {
      std::lock_guard lock(mutex_);
      hwnd_ = hwnd;
      started_ = true;
    }
    ready_.notify_all();
    if (!hwnd) return;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      // Turns key-down messages into the WM_CHAR messages that `chars` counts.
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

  imaging::Bitmap picture_;
  int picture_x_, picture_y_;
  int width_, height_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable ready_;
  bool started_ = false;
  HWND hwnd_ = nullptr;
};

}  // namespace kethra::component::testing
