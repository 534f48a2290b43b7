#pragma once
// A picture in memory: BGRA pixels, top-down rows, no padding.
#include <cstdint>
#include <vector>

namespace kethra::imaging {

struct Pixel {
  std::uint8_t b = 0, g = 0, r = 0, a = 255;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline Pixel rgb(std::uint32_t rrggbb) {
  return Pixel{static_cast<std::uint8_t>(rrggbb & 0xFF), static_cast<std::uint8_t>((rrggbb >> 8) & 0xFF),
               static_cast<std::uint8_t>((rrggbb >> 16) & 0xFF), 255};
}

struct Rect {  // left, top inclusive; right, bottom exclusive
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Pixel fill = {}) : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width > 0 && height > 0 ? width : 0) * (height > 0 ? height : 0), fill) {
    if (width <= 0 || height <= 0) width_ = height_ = 0;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return pixels_.empty(); }
  Pixel& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Pixel& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  std::vector<Pixel>& pixels() { return pixels_; }
  const std::vector<Pixel>& pixels() const { return pixels_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<Pixel> pixels_;
};

}  // namespace kethra::imaging
