#pragma once
// Small helpers the handlers share: rectangles from four arguments and
// results of each kind.
#include <span>
#include <string>

#include "component/imaging/bitmap.h"
#include "component/methods/method.h"

namespace kethra::component {

// The methods' rectangles are left, top, right, bottom in client pixels, the
// right and bottom edges outside the rectangle (so Capture(0, 0, 10, 10) is
// 10 x 10 pixels). An inverted rectangle is empty.
inline imaging::Rect rect_from(std::span<const Value> args, std::size_t first) {
  return imaging::Rect{args[first].i, args[first + 1].i, args[first + 2].i, args[first + 3].i};
}

inline Value int_result(std::int32_t v) { return Value::of_int(v); }
inline Value ok_result(bool ok) { return Value::of_int(ok ? 1 : 0); }
inline Value text_result(std::string v) { return Value::of_text(std::move(v)); }

}  // namespace kethra::component
