#include "platform/zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <vector>

#include "platform/files.h"
#include "tests/platform/scratch_folder.h"

namespace kethra::platform {
namespace {

using testing::ScratchFolder;

struct Entry {
  std::string name;  // raw bytes as stored in the archive
  std::string data;
  bool utf8_name = false;
};

// The file-system name minizip's own writer opens (it does not know our
// GBK paths): the mapped Linux path on the host; on Windows the scratch
// folder is ASCII, so the path itself.
std::string writer_path(const std::string& path) {
#if defined(_WIN32)
  return path;
#else
  return host_native_path(path);
#endif
}

void make_archive(const std::string& path, const std::vector<Entry>& entries) {
  zipFile archive = zipOpen64(writer_path(path).c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(archive, nullptr);
  for (const Entry& e : entries) {
    zip_fileinfo info{};
    bool folder = !e.name.empty() && e.name.back() == '/';
    ASSERT_EQ(zipOpenNewFileInZip4_64(archive, e.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                      nullptr, folder ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      0, e.utf8_name ? (1u << 11) : 0, 0),
              ZIP_OK);
    if (!e.data.empty()) {
      ASSERT_EQ(zipWriteInFileInZip(archive, e.data.data(), static_cast<unsigned>(e.data.size())),
                ZIP_OK);
    }
    ASSERT_EQ(zipCloseFileInZip(archive), ZIP_OK);
  }
  ASSERT_EQ(zipClose(archive, nullptr), ZIP_OK);
}

class UnzipTest : public ::testing::Test {
 protected:
  ScratchFolder scratch;
  std::string archive = scratch / "1.zip";
  std::string target = scratch / "temp";
};

TEST_F(UnzipTest, UnpacksFoldersAndFilesUnderTheTarget) {
  const std::string bmp(3000, '\x42');
  make_archive(archive, {{"图片/", ""},
                         {"图片/游戏中/", ""},
                         {"图片/游戏中/离开1_1.bmp", bmp},
                         {"图片/乗/a.txt", "trail 5C"},  // folder made from its file's name
                         {"图片/空/", ""}});
  ASSERT_TRUE(create_directory(join_path(target, "图片\\游戏中")));
  ASSERT_TRUE(write_file(join_path(target, "图片\\游戏中\\离开1_1.bmp"), "old"));
  EXPECT_TRUE(unzip(archive, target));
  EXPECT_EQ(read_file(join_path(target, "图片\\游戏中\\离开1_1.bmp")), bmp);  // overwritten
  EXPECT_EQ(read_file(join_path(target, "图片\\乗\\a.txt")), "trail 5C");
  EXPECT_TRUE(directory_exists(join_path(target, "图片\\空")));
}

TEST_F(UnzipTest, TurnsUtf8EntryNamesIntoGbkNames) {
  // "图片/x.txt" in UTF-8, flagged as such.
  make_archive(archive, {{"\xE5\x9B\xBE\xE7\x89\x87/x.txt", "u", true}});
  EXPECT_TRUE(unzip(archive, target));
  EXPECT_EQ(read_file(join_path(target, "图片\\x.txt")), "u");
}

TEST_F(UnzipTest, NeverWritesOutsideTheTargetFolder) {
  ASSERT_TRUE(create_directory(target));
  make_archive(archive, {{"../up.txt", "x"},
                         {"..\\up2.txt", "x"},
                         {"a/../../up3.txt", "x"},
                         {"/abs.txt", "x"},
                         {"\\abs2.txt", "x"},
                         {"C:\\drive.txt", "x"},
                         {"C:drive2.txt", "x"},
                         {"ok/../fine.txt", "x"},  // climbs, so skipped even though it stays inside
                         {"good.txt", "kept"}});
  EXPECT_TRUE(unzip(archive, target));
  EXPECT_EQ(read_file(join_path(target, "good.txt")), "kept");
  for (const char* outside : {"up.txt", "up2.txt", "up3.txt"}) {
    EXPECT_FALSE(file_exists(scratch / outside)) << outside;
  }
  EXPECT_FALSE(file_exists("C:\\abs.txt"));
  EXPECT_FALSE(file_exists("C:\\abs2.txt"));
  EXPECT_FALSE(file_exists("C:\\drive.txt"));
  EXPECT_FALSE(file_exists(join_path(target, "fine.txt")));
}

TEST_F(UnzipTest, AnUnreadableArchiveFails) {
  EXPECT_FALSE(unzip(scratch / "missing.zip", target));
  ASSERT_TRUE(write_file(archive, "PK\x03\x04 this is not an archive"));
  EXPECT_FALSE(unzip(archive, target));
  ASSERT_TRUE(write_file(archive, ""));
  EXPECT_FALSE(unzip(archive, target));
}

}  // namespace
}  // namespace kethra::platform
