/*
 * Captures a rectangle of the window's client area as 32-bit pixels. A capture clips the
 * rectangle, makes sure the memory DC and its DIB section are large enough, blits into the DIB's
 * top-left corner and copies the rows from there into the caller's bitmap. The DIB stays between
 * captures, so its row width can exceed the captured width. The GDI members are set up together in
 * prepare and cleared together in release.
 */
#include "component/win32/gdi_display.h"

#include <algorithm>
#include <cstring>

#include "component/imaging/picture_search.h"

namespace kethra::component::win32 {
namespace {

// Holds the window's DC for one scope, so each early return in capture still gives it back.
// Copying is deleted because a copy would release the same DC twice.
struct WindowDc {
  HWND window;
  HDC dc;
  explicit WindowDc(HWND w) : window(w), dc(GetDC(w)) {}
  ~WindowDc() { if (dc) ReleaseDC(window, dc); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
};

RECT client_of(HWND window) {
  RECT r{};
  // A failed call counts as an empty client area, which gives width and height 0.
  if (!GetClientRect(window, &r)) r = RECT{};
  return r;
}

}  // namespace

GdiDisplay::~GdiDisplay() { release(); }

void GdiDisplay::release() {
  // A bitmap can't be deleted while it is selected into a DC, so the DC's first bitmap goes back
  // in before the DIB is deleted.
  if (memory_ && original_) SelectObject(memory_, original_);
  if (dib_) DeleteObject(dib_);
  if (memory_) DeleteDC(memory_);
  memory_ = nullptr;
  dib_ = nullptr;
  original_ = nullptr;
  bits_ = nullptr;
  width_ = height_ = 0;
}

bool GdiDisplay::prepare(HDC like, int width, int height) {
  if (memory_ && width <= width_ && height <= height_) return true;
  // Each side grows on its own and neither shrinks: holding 800x100 and asked for 200x300, this
  // makes 800x300. The maxima are taken before release, which sets width_ and height_ to 0.
  width = std::max(width, width_);
  height = std::max(height, height_);
  release();
  memory_ = CreateCompatibleDC(like);
  if (!memory_) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows, as Bitmap keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  dib_ = CreateDIBSection(like, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
  if (!dib_ || !bits_) {
    release();
    return false;
  }
  original_ = SelectObject(memory_, dib_);
  width_ = width;
  height_ = height;
  return true;
}

bool GdiDisplay::alive() const { return IsWindow(window_) != FALSE; }
int GdiDisplay::client_width() const { RECT r = client_of(window_); return r.right - r.left; }
int GdiDisplay::client_height() const { RECT r = client_of(window_); return r.bottom - r.top; }

bool GdiDisplay::capture(const imaging::Rect& area, imaging::Bitmap& out) {
  if (!alive()) return false;
  const imaging::Rect r = imaging::clamp_region(area, client_width(), client_height());
  if (r.empty()) return false;
  WindowDc screen(window_);
  if (!screen.dc) return false;
  if (!prepare(screen.dc, r.width(), r.height())) return false;
  if (!BitBlt(memory_, 0, 0, r.width(), r.height(), screen.dc, r.left, r.top, SRCCOPY)) return false;
  // GDI may batch drawing calls. The flush finishes the blit before the pixels are read directly
  // through bits_.
  GdiFlush();
  if (out.width() != r.width() || out.height() != r.height()) out = imaging::Bitmap(r.width(), r.height());
  // Rows lie width_ pixels apart, not r.width(). With an 800-wide DIB and a 100-wide capture, row
  // 2 starts at pixel 1600 and 100 pixels are copied from it.
  const auto* rows = static_cast<const imaging::Pixel*>(bits_);
  for (int y = 0; y < r.height(); ++y)
    std::memcpy(out.row(y), rows + static_cast<std::size_t>(y) * width_, r.width() * sizeof(imaging::Pixel));
  for (auto& p : out.pixels()) p.a = 255;  // GDI leaves the fourth byte undefined
  return true;
}

}  // namespace kethra::component::win32
