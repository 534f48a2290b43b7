#include "component/win32/gdi_display.h"

#include <cstring>

#include "component/imaging/picture_search.h"

namespace kethra::component::win32 {
namespace {

// RAII for the GDI objects of one capture.
struct WindowDc {
  HWND window;
  HDC dc;
  explicit WindowDc(HWND w) : window(w), dc(GetDC(w)) {}
  ~WindowDc() { if (dc) ReleaseDC(window, dc); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
};
struct MemoryDc {
  HDC dc;
  explicit MemoryDc(HDC like) : dc(CreateCompatibleDC(like)) {}
  ~MemoryDc() { if (dc) DeleteDC(dc); }
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
};
struct GdiBitmap {
  HBITMAP bitmap = nullptr;
  ~GdiBitmap() { if (bitmap) DeleteObject(bitmap); }
};
struct Selection {
  HDC dc;
  HGDIOBJ old;
  Selection(HDC d, HGDIOBJ object) : dc(d), old(SelectObject(d, object)) {}
  ~Selection() { if (old) SelectObject(dc, old); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
};

RECT client_of(HWND window) {
  RECT r{};
  if (!GetClientRect(window, &r)) r = RECT{};
  return r;
}

}  // namespace

bool GdiDisplay::alive() const { return IsWindow(window_) != FALSE; }
int GdiDisplay::client_width() const { RECT r = client_of(window_); return r.right - r.left; }
int GdiDisplay::client_height() const { RECT r = client_of(window_); return r.bottom - r.top; }

bool GdiDisplay::capture(const imaging::Rect& area, imaging::Bitmap& out) {
  if (!alive()) return false;
  const imaging::Rect r = imaging::clamp_region(area, client_width(), client_height());
  if (r.empty()) return false;
  WindowDc screen(window_);
  if (!screen.dc) return false;
  MemoryDc memory(screen.dc);
  if (!memory.dc) return false;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = r.width();
  info.bmiHeader.biHeight = -r.height();  // top-down rows, as Bitmap keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiBitmap dib;
  dib.bitmap = CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!dib.bitmap || !bits) return false;
  {
    Selection selected(memory.dc, dib.bitmap);
    if (!BitBlt(memory.dc, 0, 0, r.width(), r.height(), screen.dc, r.left, r.top, SRCCOPY)) return false;
    GdiFlush();
  }
  out = imaging::Bitmap(r.width(), r.height());
  std::memcpy(out.pixels().data(), bits, out.pixels().size() * sizeof(imaging::Pixel));
  for (auto& p : out.pixels()) p.a = 255;  // GDI leaves the fourth byte undefined
  return true;
}

}  // namespace kethra::component::win32
