#pragma once
// Display "normal": the client area read with GDI from the window's own DC,
// one BitBlt of the asked rectangle into a DIB section per capture.
#include "component/win32/windows_api.h"

#include "component/display.h"

namespace kethra::component::win32 {

class GdiDisplay final : public Display {
 public:
  explicit GdiDisplay(HWND window) : window_(window) {}
  bool alive() const override;
  int client_width() const override;
  int client_height() const override;
  bool capture(const imaging::Rect& area, imaging::Bitmap& out) override;

 private:
  HWND window_;
};

}  // namespace kethra::component::win32
