#include "component/imaging/template_cache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "component/imaging/bmp.h"
#include "tests/imaging/fixtures.h"

namespace kethra::imaging {
namespace {

namespace fs = std::filesystem;

// Paths arrive GBK with "\" separators; this resolver maps them below a test
// folder with "/" and keeps the GBK bytes as the file name's bytes.
struct Cache : ::testing::Test {
  fs::path root = testing::private_folder("cache");
  int resolved = 0;
  TemplateCache cache{[this](std::string_view gbk) {
    ++resolved;
    std::string p(gbk);
    for (char& c : p)
      if (c == '\\') c = '/';
    return root / fs::path(p.substr(p.starts_with('/') ? 1 : 0));
  }};
  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(root / fs::path(std::string("图片")));
  }
  void TearDown() override { fs::remove_all(root); }
  void write(const std::string& gbk_path, const Bitmap& b) {
    std::string p = gbk_path;
    for (char& c : p)
      if (c == '\\') c = '/';
    ASSERT_TRUE(write_bmp_file(root / fs::path(p.substr(1)), b));
  }
};

TEST_F(Cache, LoadsGbkPathsOnceAndReloadsChangedFiles) {
  const std::string path = "\\图片\\窗口_确定.bmp";
  write(path, testing::noise(4, 3, 1));
  const auto first = cache.get(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 4);
  EXPECT_EQ(cache.get(path), first) << "same file, same template object";
  EXPECT_EQ(cache.size(), 1u);

  // A new picture with a new modification time replaces the cached one.
  write(path, testing::noise(5, 3, 2));
  const fs::path file = root / fs::path(std::string("图片/窗口_确定.bmp"));
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::seconds(5)));
  const auto second = cache.get(path);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->width(), 5);
  EXPECT_EQ(first->width(), 4) << "holders of the old template keep it";
}

TEST_F(Cache, ListsKeepPositionsOfFilesThatFail) {
  write("\\图片\\a.bmp", testing::noise(2, 2, 1));
  write("\\图片\\c.bmp", testing::noise(3, 3, 1));
  std::ofstream(root / fs::path(std::string("图片/bad.bmp"))) << "BM but not really";
  std::string error;
  const auto list = cache.get_list("\\图片\\a.bmp|\\图片\\missing.bmp|\\图片\\bad.bmp|\\图片\\c.bmp", &error);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[0] && list[3]);
  EXPECT_FALSE(list[1] || list[2]);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(template_pointers(list)[3], list[3].get());
  EXPECT_FALSE(cache.get("", &error));
}

}  // namespace
}  // namespace kethra::imaging
