#include "control/ui/win32/page_pictures.h"

#include "component/imaging/bmp.h"
#include "platform/text.h"

namespace kethra::control::ui {

namespace {

// Owns a memory DC with a 32-bit top-down DIB selected into it.
class DibCanvas {
 public:
  DibCanvas(HDC reference, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(reference);
    bitmap_ = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (dc_ != nullptr && bitmap_ != nullptr) old_ = SelectObject(dc_, bitmap_);
  }
  ~DibCanvas() {
    if (old_ != nullptr) SelectObject(dc_, old_);
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;
  bool ok() const { return old_ != nullptr && bits_ != nullptr; }
  HDC dc() const { return dc_; }
  const std::uint8_t* bits() const { return static_cast<const std::uint8_t*>(bits_); }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace

namespace {

imaging::Bitmap to_bitmap(const DibCanvas& canvas, int width, int height) {
  GdiFlush();
  imaging::Bitmap picture(width, height);
  const std::uint8_t* bits = canvas.bits();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = bits + (static_cast<std::size_t>(y) * width + x) * 4;
      picture.at(x, y) = imaging::Pixel{p[0], p[1], p[2], 255};
    }
  }
  return picture;
}

bool all_one_colour(const imaging::Bitmap& picture) {
  for (const imaging::Pixel& p : picture.pixels())
    if (!(p == picture.pixels().front())) return false;
  return true;
}

}  // namespace

imaging::Bitmap capture_window(HWND hwnd) {
  RECT bounds;
  if (!GetWindowRect(hwnd, &bounds)) return {};
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return {};
  HDC source = GetWindowDC(hwnd);
  if (source == nullptr) return {};
  imaging::Bitmap picture;
  {
    // The window's own pixels with its children drawn in; where they cannot
    // be read (a blank copy), the window is asked to draw itself.
    DibCanvas canvas(source, width, height);
    if (canvas.ok() && BitBlt(canvas.dc(), 0, 0, width, height, source, 0, 0, SRCCOPY))
      picture = to_bitmap(canvas, width, height);
    if ((picture.empty() || all_one_colour(picture)) && canvas.ok() && PrintWindow(hwnd, canvas.dc(), 0))
      picture = to_bitmap(canvas, width, height);
  }
  ReleaseDC(hwnd, source);
  return picture;
}

bool save_window_picture(HWND hwnd, const std::string& path) {
  const imaging::Bitmap picture = capture_window(hwnd);
  if (picture.empty()) return false;
  return imaging::write_bmp_file(std::filesystem::path(platform::gbk_to_wide(path)), picture);
}

}  // namespace kethra::control::ui
