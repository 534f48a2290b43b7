// Measures Display "normal" on a 1034 x 792 client area: one BitBlt of the
// whole client area into a DIB section per capture. Prints the mean and the
// best of a few hundred captures.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "component/win32/gdi_display.h"
#include "tests/component/win32/test_window.h"

int main() {
  constexpr int kWidth = 1034, kHeight = 792, kRounds = 300;
  kethra::component::testing::TestWindow window(kethra::imaging::Bitmap(40, 40, kethra::imaging::rgb(0xff0000)), 100,
                                                100, kWidth, kHeight);
  if (!window.hwnd()) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  kethra::component::win32::GdiDisplay display(window.hwnd());
  kethra::imaging::Bitmap frame;
  const kethra::imaging::Rect all{0, 0, kWidth, kHeight};
  display.capture(all, frame);  // first use pays for the DC set-up
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> ms;
  for (int k = 0; k < kRounds; ++k) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    if (!display.capture(all, frame)) {
      std::fprintf(stderr, "capture failed\n");
      return 1;
    }
    QueryPerformanceCounter(&end);
    ms.push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  }
  double sum = 0;
  for (double v : ms) sum += v;
  std::sort(ms.begin(), ms.end());
  std::printf("GDI grab %dx%d: mean %.3f ms, median %.3f ms, best %.3f ms over %d captures\n", frame.width(),
              frame.height(), sum / kRounds, ms[kRounds / 2], ms.front(), kRounds);
  return 0;
}
