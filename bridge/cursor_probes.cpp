// Cursor-shape probes: walk a path around a start point and stop where the
// game shows the wanted pointer.
#include <cmath>

#include "bridge/automation_wrapper.h"
#include "bridge/call_frame.h"
#include "platform/clock.h"

namespace kethra::bridge {
namespace {

// The involute walks until it first reaches `reach` to the right of the start.
constexpr double kInvoluteStretchX = 4.0;
constexpr double kInvoluteStretchY = 3.0;
constexpr double kCirclesFirstRadius = 30.0;
constexpr double kFullTurn = 6.2831852;
constexpr double kEpsilon = 1e-7;

}  // namespace

bool AutomationWrapper::Probe(const std::string& shape, double x, double y, std::int32_t delay_ms,
                              std::int32_t* found_x, std::int32_t* found_y,
                              const std::stop_token& stop) {
  const std::int32_t px = truncate_to_int32(x);
  const std::int32_t py = truncate_to_int32(y);
  MoveTo(px, py);
  platform::delay_ms(delay_ms, stop);
  if (GetCursorShape() != shape) return false;
  if (found_x != nullptr) *found_x = px;
  if (found_y != nullptr) *found_y = py;
  return true;
}

std::int32_t AutomationWrapper::ProbeCursorInvolute(const std::string& shape, std::int32_t x,
                                                    std::int32_t y, std::int32_t step,
                                                    std::int32_t reach, std::int32_t delay_ms,
                                                    std::int32_t* found_x, std::int32_t* found_y,
                                                    std::stop_token stop) {
  if (step <= 0) return 0;  // t would never grow
  const double end_x = static_cast<double>(x) + reach;
  double t = 1.0;
  double current_x = x;
  while (current_x - end_x < -kEpsilon) {
    current_x = x + (std::cos(t) + t * std::sin(t)) * kInvoluteStretchX;
    const double current_y = y + (std::sin(t) - t * std::cos(t)) * kInvoluteStretchY;
    if (Probe(shape, current_x, current_y, delay_ms, found_x, found_y, stop)) return 1;
    const double dx = current_x - x;
    const double dy = current_y - y;
    t += step / std::sqrt(dx * dx + dy * dy);
  }
  return 0;
}

std::int32_t AutomationWrapper::ProbeCursorSquareSpiral(const std::string& shape, std::int32_t x,
                                                        std::int32_t y, std::int32_t step,
                                                        std::int32_t turns, std::int32_t delay_ms,
                                                        std::int32_t* found_x,
                                                        std::int32_t* found_y,
                                                        std::stop_token stop) {
  // 64-bit so a long walk cannot overflow; points are clamped on the way out.
  std::int64_t current_x = x;
  std::int64_t current_y = y;
  std::int64_t s = step;
  std::int64_t n = 1;
  for (std::int32_t turn = 1; turn <= turns; ++turn) {
    for (std::int64_t k = 0; k < n; ++k) {
      current_y += s;
      if (Probe(shape, static_cast<double>(current_x), static_cast<double>(current_y), delay_ms,
                found_x, found_y, stop))
        return 1;
    }
    for (std::int64_t k = 0; k < n; ++k) {
      current_x += s;
      if (Probe(shape, static_cast<double>(current_x), static_cast<double>(current_y), delay_ms,
                found_x, found_y, stop))
        return 1;
    }
    ++n;
    s = -s;
  }
  return 0;
}

std::int32_t AutomationWrapper::ProbeCursorCircles(const std::string& shape, std::int32_t x,
                                                   std::int32_t y, std::int32_t arc_step,
                                                   std::int32_t radius_step, std::int32_t circles,
                                                   std::int32_t delay_ms, std::int32_t* found_x,
                                                   std::int32_t* found_y, std::stop_token stop) {
  if (arc_step <= 0) return 0;  // θ would never reach the full turn
  double r = kCirclesFirstRadius;
  for (std::int32_t circle = 1; circle <= circles; ++circle) {
    if (r <= 0) return 0;  // the angle step arc_step / r would no longer move forward
    for (double theta = 0; theta - kFullTurn < -kEpsilon; theta += arc_step / r) {
      if (Probe(shape, x + r * std::cos(theta), y - r * std::sin(theta), delay_ms, found_x, found_y,
                stop))
        return 1;
    }
    r += radius_step;
  }
  return 0;
}

}  // namespace kethra::bridge
