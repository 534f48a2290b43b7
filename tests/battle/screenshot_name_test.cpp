#include "battle/screenshot_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace kethra::battle {
namespace {

const std::string kFolder = "C:\\desktop\\截图\\";

TEST(ScreenshotPath, KeepsNamesAWindowsFileMayHoldByteForByte) {
  for (const std::string text : {"天之宝玉", "请选择2名角色为目标", "成长加速符文(4局)", "", "请出牌..."}) {
    EXPECT_EQ(ScreenshotPath(kFolder, text, "_13.bmp"), kFolder + text + "_13.bmp") << text;
  }
}

TEST(ScreenshotPath, ReplacesWhatAFileNameMayNotHold) {
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"a\\b/c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
      {"..\\..\\Windows\\x", ".._.._Windows_x"},
      {"tab\there\r\n", "tab_here__"},
      {std::string("nul\0x", 5), "nul_x"},
      // 0x5C and 0x7C are trail bytes of these characters: they stay whole.
      {"\xb1\x5c\xc8\x7c", "\xb1\x5c\xc8\x7c"},
      // A lead byte at the end, or before a byte that is no trail byte.
      {"名\xb1", "名_"},
      {"\xb1:", "__"},
  };
  for (const auto& c : cases) {
    const std::string path = ScreenshotPath(kFolder, c.text, "_11.bmp");
    EXPECT_EQ(path, kFolder + c.expected + "_11.bmp") << c.expected;
    // Whatever the text, the file lies directly in the folder.
    EXPECT_EQ(platform::find_text(path, "\\", static_cast<int>(kFolder.size()) + 1), -1)
        << c.expected;
  }
}

TEST(ScreenshotPath, ShortensTheTextToKeepThePathWithinMaxPath) {
  std::string long_text;
  for (int i = 0; i < 200; ++i) long_text += "宝";
  const std::string path = ScreenshotPath(kFolder, "x" + long_text, "_12.bmp");
  EXPECT_LE(path.size(), kMaxPathBytes);
  EXPECT_GE(path.size(), kMaxPathBytes - 1);  // only the last whole character is dropped
  ASSERT_TRUE(path.ends_with("_12.bmp"));
  const std::string piece = path.substr(kFolder.size(), path.size() - kFolder.size() - 7);
  EXPECT_EQ(piece, file_name_piece(piece)) << "a double-byte character was cut";
  EXPECT_TRUE(piece.starts_with("x宝宝"));

  // A folder that leaves no room keeps the suffix and drops the text.
  const std::string deep_folder = std::string(kMaxPathBytes, 'd') + "\\";
  EXPECT_EQ(ScreenshotPath(deep_folder, "名", "_01.bmp"), deep_folder + "_01.bmp");
}

}  // namespace
}  // namespace kethra::battle
