// The time of one GDI grab of a full game-sized client area (1034x792), and of
// the small rectangles most reads of the battle take (a strip of text, a
// button): BitBlt from the window's client DC into a 32-bit top-down DIB
// section, as the component's "normal" display does. The small grab's figure
// is what one look at the screen costs the practice game's virtual time
// (sim/host/game_window.h). Windows only; run it under Wine for the
// figure. (Google Benchmark is not built for MinGW here, so this program keeps
// its own clock: QueryPerformanceCounter, median of many grabs.)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 1034, kHeight = 792, kGrabs = 300;

// Rectangles of the sizes the battle reads in every pass: a line of text and
// a button.
struct GrabSize {
  const char* what;
  int width, height;  // 0: the whole client area
};
constexpr GrabSize kSizes[] = {{"whole client area", 0, 0}, {"text strip", 550, 44}, {"button", 67, 41}};

LRESULT CALLBACK paint_pattern(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < 32; ++i) {
      HBRUSH brush = CreateSolidBrush(RGB(i * 8, 255 - i * 8, (i * 37) & 255));
      RECT r{i * 32, (i * 23) % 700, i * 32 + 120, (i * 23) % 700 + 90};
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// The median, fastest and slowest of kGrabs grabs of w x h at the client's
// top left, in microseconds; false when a grab failed.
bool measure(HWND hwnd, int w, int h, double& median, double& fastest, double& slowest) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = -h;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> micros;
  micros.reserve(kGrabs);
  for (int i = 0; i < kGrabs; ++i) {
    LARGE_INTEGER start, stop;
    QueryPerformanceCounter(&start);
    // One grab as the display does it: client DC, memory DC, DIB section, BitBlt.
    HDC window_dc = GetDC(hwnd);
    HDC memory_dc = CreateCompatibleDC(window_dc);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory_dc, dib);
    const BOOL ok = BitBlt(memory_dc, 0, 0, w, h, window_dc, 0, 0, SRCCOPY);
    GdiFlush();
    SelectObject(memory_dc, old);
    DeleteObject(dib);
    DeleteDC(memory_dc);
    ReleaseDC(hwnd, window_dc);
    QueryPerformanceCounter(&stop);
    if (!ok) {
      std::fprintf(stderr, "BitBlt failed: %lu\n", GetLastError());
      return false;
    }
    micros.push_back(1e6 * static_cast<double>(stop.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  }
  std::sort(micros.begin(), micros.end());
  median = micros[micros.size() / 2];
  fastest = micros.front();
  slowest = micros.back();
  return true;
}

}  // namespace

int main() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = paint_pattern;
  wc.hInstance = instance;
  wc.lpszClassName = L"GrabBench";
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  if (!RegisterClassW(&wc)) {
    std::fprintf(stderr, "RegisterClass failed: %lu\n", GetLastError());
    return 1;
  }
  RECT frame{0, 0, kWidth, kHeight};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowW(L"GrabBench", L"GrabBench", WS_OVERLAPPEDWINDOW, 0, 0, frame.right - frame.left,
                            frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!hwnd) {
    std::fprintf(stderr, "CreateWindow failed: %lu\n", GetLastError());
    return 1;
  }
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);) DispatchMessageW(&msg);

  RECT client{};
  GetClientRect(hwnd, &client);
  const int w = client.right, h = client.bottom;
  for (const GrabSize& size : kSizes) {
    const int gw = size.width > 0 ? size.width : w, gh = size.height > 0 ? size.height : h;
    double median = 0, fastest = 0, slowest = 0;
    if (!measure(hwnd, gw, gh, median, fastest, slowest)) return 1;
    std::printf("gdi grab %dx%d (%s): median %.0f us, fastest %.0f us, slowest %.0f us (%d grabs)\n", gw, gh,
                size.what, median, fastest, slowest, kGrabs);
  }
  DestroyWindow(hwnd);
  return 0;
}
