// Checks against independent implementations on this machine: ImageMagick reads
// the BMP files we write (and writes files we read), and OpenCV's matchTemplate
// finds the same best positions as our picture search.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "component/imaging/bmp.h"
#include "component/imaging/picture_search.h"
#include "tests/imaging/fixtures.h"

namespace kethra::imaging {
namespace {

namespace fs = std::filesystem;
const char* const kConvert = "/usr/bin/convert";  // Debian's ImageMagick

// Runs a command and returns its standard output.
std::string run(const std::string& command) {
  // Stays empty if the command cannot be started, which a caller comparing the output sees as a
  // mismatch.
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  // Appending by count keeps the zero bytes that raw pixel data may hold.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

struct WithImageMagick : ::testing::Test {
  // The folder's name comes from the running test's suite and name, so it can only be built while
  // a test is current.
  fs::path dir = testing::private_folder("crosscheck");
  void SetUp() override {
    // A fatal failure here skips the test body. TearDown still runs, and remove_all accepts a
    // folder that was never made.
    ASSERT_TRUE(fs::exists(kConvert)) << "install Debian's imagemagick";
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(WithImageMagick, ReadsTheFilesWeWrite) {
  const Bitmap pic = testing::noise(13, 7, 42);  // 13 * 3 bytes: rows need padding
  for (BmpDepth depth : {BmpDepth::bgr24, BmpDepth::bgra32}) {
    const fs::path file = dir / "ours.bmp";
    ASSERT_TRUE(write_bmp_file(file, pic, depth));
    EXPECT_EQ(run(std::string(kConvert) + " " + file.string() + " -format '%w %h' info:"), "13 7");
    const std::string raw = run(std::string(kConvert) + " " + file.string() + " -depth 8 rgb:-");
    ASSERT_EQ(raw.size(), 13u * 7u * 3u);
    // The raw data runs row by row from the top, so i = 14 is the pixel at (1, 1). It has three
    // bytes a pixel, so alpha is not compared.
    for (int i = 0; i < 13 * 7; ++i) {
      const Pixel p = pic.pixels()[static_cast<std::size_t>(i)];
      ASSERT_EQ(static_cast<std::uint8_t>(raw[3 * i]), p.r) << i;
      ASSERT_EQ(static_cast<std::uint8_t>(raw[3 * i + 1]), p.g) << i;
      ASSERT_EQ(static_cast<std::uint8_t>(raw[3 * i + 2]), p.b) << i;
    }
  }
}

TEST_F(WithImageMagick, WeReadTheFilesItWrites) {
  const Bitmap pic = testing::noise(11, 5, 7);
  const fs::path source = dir / "source.bmp";
  ASSERT_TRUE(write_bmp_file(source, pic));
  // BMP3 is the classic 40-byte header at 24 bits; the other two add alpha and
  // a V5 header with bit fields at 32 bits, and a flip that must not matter.
  for (const char* options : {"-type TrueColor BMP3:", "-type TrueColor -define bmp:format=bmp4 BMP:",
                              "-alpha on -type TrueColorAlpha BMP:"}) {
    SCOPED_TRACE(options);
    const std::string opts(options);
    // The last word is the output format prefix, which must be joined to the file name with no
    // space between.
    const auto split = opts.rfind(' ');
    const fs::path file = dir / "theirs.bmp";
    run(std::string(kConvert) + " " + source.string() + " " + opts.substr(0, split) + " " + opts.substr(split + 1) +
        file.string());
    const BmpRead read = read_bmp_file(file);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.bitmap.width(), 11);
    for (std::size_t i = 0; i < pic.pixels().size(); ++i) {
      const Pixel a = read.bitmap.pixels()[i], b = pic.pixels()[i];
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << i;
    }
  }
}

cv::Mat to_mat(const Bitmap& b) {
  // OpenCV takes rows before columns, here and in at(), and keeps channels in blue, green, red
  // order.
  cv::Mat m(b.height(), b.width(), CV_8UC3);
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const Pixel p = b.at(x, y);
      m.at<cv::Vec3b>(y, x) = cv::Vec3b(p.b, p.g, p.r);
    }
  return m;
}

cv::Point opencv_best(const Bitmap& screen, const Bitmap& tpl, int method, const cv::Mat& mask = {}) {
  cv::Mat result;
  cv::matchTemplate(to_mat(screen), to_mat(tpl), result, method, mask);
  double lo = 0, hi = 0;
  cv::Point at_lo, at_hi;
  cv::minMaxLoc(result, &lo, &hi, &at_lo, &at_hi);
  // TM_SQDIFF adds up differences, so its best place is the lowest value; the correlation method
  // used below is best at its highest. Either way the point is the template's top-left corner, as
  // in our hits.
  return method == cv::TM_SQDIFF ? at_lo : at_hi;
}

TEST(AgainstOpenCv, SameBestPositions) {
  cv::setNumThreads(1);
  struct Case {
    const char* what;
    int x, y, w, h;
    int jitter;  // per-channel change of the planted copy, within our tolerance
  } cases[] = {
      {"exact copy", 300, 200, 40, 40, 0},
      {"top-left corner", 0, 0, 24, 16, 0},
      {"bottom-right corner", 360, 250, 40, 50, 0},
      {"copy off by up to 0x10", 123, 45, 40, 40, 0x10},
      {"thin strip", 17, 260, 90, 3, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap screen = testing::noise(400, 300, 77u + c.x);
    // Cut out before the jitter, so the template keeps the original pixels and only the copy on
    // the screen changes.
    const Bitmap tpl = testing::crop(screen, c.x, c.y, c.w, c.h);
    std::mt19937 rng(5);
    // For a jitter of 0x10, rng() % 33 - 16 gives -16 to 16, one value for all three channels of a
    // pixel. Clamping can only make the change smaller.
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x)
        if (c.jitter) screen.at(x, y) = testing::shifted(screen.at(x, y), static_cast<int>(rng() % (2 * c.jitter + 1)) - c.jitter);
    const Template ours(tpl);
    const Template* list[] = {&ours};
    const std::uint8_t t = static_cast<std::uint8_t>(c.jitter);
    // With the tolerance equal to the jitter, every pixel of the copy still matches, as similarity
    // 1.0 demands.
    const auto hit = find_first_picture(screen, {0, 0, 400, 300}, list, SearchParams{{t, t, t}, 1.0, 0});
    ASSERT_TRUE(hit);
    for (int method : {cv::TM_SQDIFF, cv::TM_CCOEFF_NORMED}) {
      const cv::Point best = opencv_best(screen, tpl, method);
      EXPECT_EQ(hit->x, best.x) << method;
      EXPECT_EQ(hit->y, best.y) << method;
    }
  }
}

TEST(AgainstOpenCv, TransparencyAgreesWithAMask) {
  cv::setNumThreads(1);
  // A cross on a magenta ground (the four corners), planted on noise.
  Bitmap tpl(15, 15, rgb(0xff00ff));
  Bitmap screen = testing::noise(200, 150, 3);
  // 3 * i reaches 42, so only blue changes, from 0x60 to 0x8a, with no carry into green.
  for (int i = 0; i < 15; ++i) tpl.at(7, i) = tpl.at(i, 7) = rgb(static_cast<std::uint32_t>(0x204060 + 3 * i));
  for (int i = 0; i < 15; ++i) {
    // Only the 29 pixels of the cross are copied. The ground around them stays noise, so a hit
    // needs the magenta to be left out of the comparison.
    screen.at(90 + 7, 40 + i) = tpl.at(7, i);
    screen.at(90 + i, 40 + 7) = tpl.at(i, 7);
  }
  // Zero leaves a pixel out, so OpenCV compares just the cross, the same pixels our template
  // counts.
  cv::Mat mask(15, 15, CV_8UC3, cv::Scalar(0, 0, 0));
  for (int i = 0; i < 15; ++i) mask.at<cv::Vec3b>(i, 7) = mask.at<cv::Vec3b>(7, i) = cv::Vec3b(1, 1, 1);
  const Template ours(tpl);
  const Template* list[] = {&ours};
  const auto hit = find_first_picture(screen, {0, 0, 200, 150}, list, SearchParams{});
  ASSERT_TRUE(hit);
  const cv::Point best = opencv_best(screen, tpl, cv::TM_SQDIFF, mask);
  EXPECT_EQ(cv::Point(hit->x, hit->y), best);
  // Pins the planted spot itself, since the two searches could also agree on a wrong one.
  EXPECT_EQ(cv::Point(hit->x, hit->y), cv::Point(90, 40));
}

}  // namespace
}  // namespace kethra::imaging
