#include "resources/unpack.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "resources/packed_block.h"
#include "resources/resource_files.h"
#include "resources/resource_pack.h"
#include "tests/resources/expected_templates.h"
#include "tests/resources/scratch_folder.h"

namespace kethra::resources {
namespace {

using testing::ScratchFolder;

std::string text_of(std::span<const std::uint8_t> b) { return std::string(b.begin(), b.end()); }

TEST(UnpackTest, AFreshFolderGetsTheArchiveTheDictionariesAndExactlyTheTemplateTree) {
  ScratchFolder folder;
  UnpackOutcome outcome = unpack_resource_pack(folder.path());
  EXPECT_EQ(outcome.files_written, 4);
  EXPECT_EQ(outcome.empty_blocks, 0);
  EXPECT_TRUE(outcome.archive_expanded);

  std::vector<std::string> expected = {"1.txt", "1.zip", "2.txt", "3.txt"};
  for (const auto& f : testing::expected_folders()) {
    expected.push_back(f.folder + "\\");
    for (const auto& n : f.names) expected.push_back(f.folder + "\\" + n + ".bmp");
  }
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> listed = folder.list();
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                          [](const std::string& s) { return s.size() > 4 && s.substr(s.size() - 4) == ".bmp"; }),
            221);

  for (const char* name : {"1.txt", "2.txt", "3.txt"})
    EXPECT_EQ(platform::read_file(folder.path() + name), text_of(find_resource_file(name)->bytes)) << name;
  // Each template as the practice game carries it.
  for (const std::string& path : testing::expected_template_paths()) {
    const EmbeddedFile* plain = find_resource_file(path);
    ASSERT_NE(plain, nullptr) << path;
    EXPECT_EQ(platform::read_file(folder.path() + path), text_of(plain->bytes)) << path;
  }
}

TEST(UnpackTest, TheTowerStartButtonResolvesBehindADoubleBackslash) {
  ScratchFolder folder;
  unpack_resource_pack(folder.path());
  ASSERT_EQ(folder.path().back(), '\\');
  std::string path = folder.path() + "\\图片\\通天塔\\开始挑战1.bmp";
  EXPECT_NE(path.find("\\\\图片"), std::string::npos);
  auto bytes = platform::read_file(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, text_of(find_resource_file("图片\\通天塔\\开始挑战1.bmp")->bytes));
}

TEST(UnpackTest, ABlockThatDoesNotUnpackLeavesAnEmptyFileAndTheOthersStillLand) {
  ScratchFolder folder;
  // A dictionary left from an earlier run is overwritten with nothing.
  ASSERT_TRUE(platform::write_file(folder.path() + "2.txt", "old glyphs"));
  auto pack = resource_pack();
  std::string broken(pack[2].bytes.begin(), pack[2].bytes.end());
  broken[0] = 0x00;
  std::vector<std::uint8_t> broken_bytes(broken.begin(), broken.end());
  std::vector<std::uint8_t> short_bytes = {0x0D, 0x0F, 0x3E};
  std::vector<EmbeddedFile> blocks = {pack[0], pack[1], {"2.txt", broken_bytes}, {"3.txt", short_bytes}};

  UnpackOutcome outcome = unpack_resources(folder.path(), blocks);
  EXPECT_EQ(outcome.files_written, 4);
  EXPECT_EQ(outcome.empty_blocks, 2);
  EXPECT_EQ(platform::read_file(folder.path() + "2.txt"), "");
  EXPECT_EQ(platform::read_file(folder.path() + "3.txt"), "");
  EXPECT_EQ(platform::read_file(folder.path() + "1.txt"), text_of(find_resource_file("1.txt")->bytes));
  EXPECT_TRUE(platform::file_exists(folder.path() + "图片\\闯关刷图\\闯关2.bmp"));
}

TEST(UnpackTest, ABrokenArchiveBlockGivesAnEmptyArchiveAndNoTree) {
  ScratchFolder folder;
  std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto pack = resource_pack();
  std::vector<EmbeddedFile> blocks = {{"1.zip", junk}, pack[1], pack[2], pack[3]};
  UnpackOutcome outcome = unpack_resources(folder.path().substr(0, folder.path().size() - 1), blocks);
  EXPECT_FALSE(outcome.archive_expanded);
  EXPECT_EQ(outcome.empty_blocks, 1);
  EXPECT_EQ(platform::read_file(folder.path() + "1.zip"), "");
  EXPECT_FALSE(platform::directory_exists(folder.path() + "图片"));
  EXPECT_TRUE(platform::file_exists(folder.path() + "3.txt"));
}

TEST(UnpackTest, UnpackingAgainOverwritesChangedFiles) {
  ScratchFolder folder;
  unpack_resource_pack(folder.path());
  std::string button = folder.path() + "图片\\游戏中\\确定1.bmp";
  ASSERT_TRUE(platform::write_file(button, "scribbled"));
  ASSERT_TRUE(platform::write_file(folder.path() + "1.txt", "scribbled"));
  unpack_resource_pack(folder.path());
  EXPECT_EQ(platform::read_file(button), text_of(find_resource_file("图片\\游戏中\\确定1.bmp")->bytes));
  EXPECT_EQ(platform::read_file(folder.path() + "1.txt"), text_of(find_resource_file("1.txt")->bytes));
}

}  // namespace
}  // namespace kethra::resources
