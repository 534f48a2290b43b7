#pragma once
// Display "normal": the client area read with GDI from the window's own DC,
// one BitBlt of the asked rectangle into a DIB section per capture. The
// memory DC and the DIB section are kept and grow to the largest rectangle
// asked, so a capture allocates nothing in GDI.
#include "component/win32/windows_api.h"

#include "component/display.h"

namespace kethra::component::win32 {

class GdiDisplay final : public Display {
 public:
  explicit GdiDisplay(HWND window) : window_(window) {}
  ~GdiDisplay() override;
  GdiDisplay(const GdiDisplay&) = delete;
  GdiDisplay& operator=(const GdiDisplay&) = delete;

  bool alive() const override;
  int client_width() const override;
  int client_height() const override;
  bool capture(const imaging::Rect& area, imaging::Bitmap& out) override;

 private:
  // A DIB section of at least width x height selected into a memory DC compatible with `like`.
  bool prepare(HDC like, int width, int height);
  void release();

  HWND window_;
  HDC memory_ = nullptr;
  HBITMAP dib_ = nullptr;
  HGDIOBJ original_ = nullptr;  // the memory DC's own bitmap, put back before deleting
  void* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

}  // namespace kethra::component::win32
