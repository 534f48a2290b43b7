// Points and rectangles in client coordinates of the bound game window.
#pragma once

namespace kethra::play {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A rectangle given as left, top, right, bottom (the form of Ocr and Capture).
struct RectLTRB {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RectLTRB&) const = default;
};

}  // namespace kethra::play
