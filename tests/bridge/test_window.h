#pragma once
// A visible top-level window for binding tests: its client area is one
// solid colour. Kept apart so the tests that call the wrapper never see
// windows.h.
#include <cstdint>

namespace kethra::bridge::testing {

class TestWindow {
 public:
  // Client area of width x height pixels filled with 0xRRGGBB.
  TestWindow(int width, int height, std::uint32_t rgb);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  std::int64_t handle() const { return handle_; }
  // Runs this thread's pending window messages (painting).
  void pump();

 private:
  std::int64_t handle_ = 0;
  void* brush_ = nullptr;
};

}  // namespace kethra::bridge::testing
