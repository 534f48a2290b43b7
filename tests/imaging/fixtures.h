#pragma once
// Small pictures made in the tests: deterministic noise, planted patches.
#include <cstdint>
#include <random>

#include "component/imaging/bitmap.h"

namespace kethra::imaging::testing {

// Every pixel random (opaque), the same for the same seed.
inline Bitmap noise(int width, int height, std::uint32_t seed) {
  Bitmap b(width, height);
  std::mt19937 rng(seed);
  for (auto& p : b.pixels()) {
    const std::uint32_t v = rng();
    p = Pixel{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16), 255};
  }
  return b;
}

inline Bitmap crop(const Bitmap& from, int x, int y, int width, int height) {
  Bitmap b(width, height);
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) b.at(i, j) = from.at(x + i, y + j);
  return b;
}

inline void paste(Bitmap& onto, const Bitmap& patch, int x, int y) {
  for (int j = 0; j < patch.height(); ++j)
    for (int i = 0; i < patch.width(); ++i)
      if (onto.contains(x + i, y + j)) onto.at(x + i, y + j) = patch.at(i, j);
}

// Moves every channel of a pixel by `delta` (clamped to 0..255).
inline Pixel shifted(Pixel p, int delta) {
  auto c = [delta](int v) { return static_cast<std::uint8_t>(v + delta < 0 ? 0 : v + delta > 255 ? 255 : v + delta); };
  return Pixel{c(p.b), c(p.g), c(p.r), p.a};
}

}  // namespace kethra::imaging::testing

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace kethra::imaging::testing {

// A folder of the running test alone: tests run in parallel processes.
inline std::filesystem::path private_folder(const char* what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         (std::string("kethra-imaging-") + what + "-" + info->test_suite_name() + "-" + info->name());
}

}  // namespace kethra::imaging::testing
