#include "platform/files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/platform/scratch_folder.h"

namespace kethra::platform {
namespace {

using testing::ScratchFolder;

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    set_before_rename_hook({});
    set_read_refusal_hook({});
  }
  ScratchFolder scratch;
};

TEST_F(FilesTest, WritesAndReadsBackUnderGbkNames) {
  // 乗 ends in the byte 5C, the same as "\": it must stay one name.
  std::string folder = scratch / "乗\\图片";
  ASSERT_TRUE(create_directory(folder));
  std::string path = join_path(folder, "通天塔任务.txt");
  const std::string data("1,2,3,,10\r\n\0\xFF", 13);
  ASSERT_TRUE(write_file(path, data));
  EXPECT_TRUE(file_exists(path));
  EXPECT_EQ(read_file(path), data);
  EXPECT_TRUE(directory_exists(scratch / "乗"));
  EXPECT_FALSE(directory_exists(path));
  // The doubled backslash the settings paths carry reads the same file.
  EXPECT_EQ(read_file(folder + "\\\\通天塔任务.txt"), data);
}

TEST_F(FilesTest, MissingFilesReadAsNothing) {
  EXPECT_EQ(read_file(scratch / "missing.txt"), std::nullopt);
  EXPECT_EQ(read_file(scratch.path()), std::nullopt);  // a folder is not a file
  EXPECT_EQ(read_file(""), std::nullopt);
  EXPECT_FALSE(file_exists(scratch / "missing.txt"));
  EXPECT_TRUE(file_exists(scratch.path()));
}

// A caller that must not write over a file it could not read tells the two
// failures apart: nothing there, or something there that cannot be read.
TEST_F(FilesTest, AReadSaysWhetherTheFileIsMissingOrCannotBeRead) {
  const std::string file = scratch / "peizhi.ini";
  ASSERT_TRUE(write_file(file, "[a]\r\nb=1\r\n"));
  ASSERT_TRUE(create_directory(scratch / "folder.ini"));
  const struct {
    const char* what;
    std::string path;
    bool refused;
    ReadStatus status;
  } cases[] = {
      {"a file", file, false, ReadStatus::Read},
      {"no file", scratch / "missing.ini", false, ReadStatus::Missing},
      {"no folder", scratch / "no\\missing.ini", false, ReadStatus::Missing},
      {"a folder in the file's place", scratch / "folder.ini", false, ReadStatus::Unreadable},
      {"a file that cannot be read", file, true, ReadStatus::Unreadable},
      {"no file, reads refused", scratch / "missing.ini", true, ReadStatus::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set_read_refusal_hook([&](const std::string&) { return c.refused; });
    const FileRead read = read_file_status(c.path);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.bytes, c.status == ReadStatus::Read ? "[a]\r\nb=1\r\n" : "");
    EXPECT_EQ(read_file(c.path).has_value(), c.status == ReadStatus::Read);
  }
}

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  std::string path = scratch / "peizhi.ini";
  ASSERT_TRUE(write_file(path, "a much longer first content"));
  std::string temp_seen;
  set_before_rename_hook([&](const std::string& temp, const std::string& target) {
    temp_seen = temp;
    EXPECT_EQ(target, path);
    EXPECT_EQ(read_file(temp), "short");
  });
  ASSERT_TRUE(write_file(path, "short"));
  set_before_rename_hook({});
  EXPECT_EQ(read_file(path), "short");
  ASSERT_FALSE(temp_seen.empty());
  EXPECT_FALSE(file_exists(temp_seen));
  ASSERT_TRUE(write_file(path, ""));
  EXPECT_EQ(read_file(path), "");
}

TEST_F(FilesTest, AWriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
  std::string path = scratch / "通天塔任务.txt";
  ASSERT_TRUE(write_file(path, "old rows\r\n"));
  std::string temp_seen;
  set_before_rename_hook([&](const std::string& temp, const std::string&) {
    temp_seen = temp;
    throw std::runtime_error("stopped");
  });
  EXPECT_THROW(write_file(path, "new rows\r\n"), std::runtime_error);
  EXPECT_EQ(read_file(path), "old rows\r\n");
  EXPECT_FALSE(file_exists(temp_seen));
}

TEST_F(FilesTest, WriteIntoAMissingFolderFails) {
  EXPECT_FALSE(write_file(scratch / "no\\such\\x.txt", "x"));
  EXPECT_FALSE(directory_exists(scratch / "no"));
}

TEST_F(FilesTest, CreateDirectoryMakesParentsAndAcceptsExistingFolders) {
  std::string nested = scratch / "截图\\一\\二";
  EXPECT_TRUE(create_directory(nested));
  EXPECT_TRUE(directory_exists(nested));
  EXPECT_TRUE(create_directory(nested + "\\"));
  ASSERT_TRUE(write_file(scratch / "file", "x"));
  EXPECT_FALSE(create_directory(scratch / "file"));
  EXPECT_FALSE(create_directory(""));
}

TEST_F(FilesTest, RemoveFile) {
  std::string path = scratch / "x.txt";
  ASSERT_TRUE(write_file(path, "x"));
  EXPECT_TRUE(remove_file(path));
  EXPECT_FALSE(file_exists(path));
  EXPECT_TRUE(remove_file(path));             // already gone
  EXPECT_FALSE(remove_file(scratch.path()));  // folders are not removed
}

TEST_F(FilesTest, FoldersHaveTheirSeparators) {
  std::string temp = get_special_folder(kFolderTemporary);
  std::string desktop = get_special_folder(kFolderDesktop);
  ASSERT_FALSE(temp.empty());
  ASSERT_FALSE(desktop.empty());
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_EQ(desktop.back(), '\\');
  EXPECT_TRUE(directory_exists(temp));
  EXPECT_TRUE(directory_exists(desktop));
  EXPECT_EQ(get_special_folder(99), "");

  std::string current = get_current_directory();
  ASSERT_FALSE(current.empty());
  EXPECT_NE(current.back(), '\\');
  EXPECT_TRUE(directory_exists(current));
  std::string run = get_run_directory();
  ASSERT_FALSE(run.empty());
  EXPECT_NE(run.back(), '\\');
  EXPECT_TRUE(directory_exists(run));
}

TEST_F(FilesTest, RelativePathsFollowTheCurrentDirectory) {
  ASSERT_TRUE(create_directory(scratch / "work"));
  ASSERT_TRUE(set_current_directory(scratch / "work"));
  EXPECT_EQ(get_current_directory(), scratch / "work");
  ASSERT_TRUE(write_file("peizhi.ini", "x"));
  EXPECT_EQ(read_file(scratch / "work\\peizhi.ini"), "x");
  EXPECT_FALSE(set_current_directory(scratch / "missing"));
  EXPECT_EQ(get_current_directory(), scratch / "work");
  ASSERT_TRUE(set_current_directory(scratch.path()));
}

TEST(JoinPath, PutsExactlyOneSeparatorBetween) {
  EXPECT_EQ(join_path("C:\\a\\", "x"), "C:\\a\\x");
  EXPECT_EQ(join_path("C:\\a", "x"), "C:\\a\\x");
  EXPECT_EQ(join_path("C:\\a\\\\", "\\x"), "C:\\a\\x");
  EXPECT_EQ(join_path("C:\\乗", "x"), "C:\\乗\\x");  // 5C of 乗 is not a separator
  EXPECT_EQ(join_path("", "x"), "x");
  EXPECT_EQ(join_path("C:\\a", ""), "C:\\a\\");
}

#if !defined(_WIN32)
TEST(HostPaths, MapOntoTheDriveRootWithUtf8Names) {
  set_host_drive_root('C', "/srv/c/");
  set_host_drive_root('d', "/srv/d");
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\dir\\x.txt", "/srv/c/dir/x.txt"},
      {"c:/dir/x.txt", "/srv/c/dir/x.txt"},
      {"D:\\x", "/srv/d/x"},
      {"C:\\dir\\\\x", "/srv/c/dir/x"},
      {"C:\\a\\.\\b\\..\\x", "/srv/c/a/x"},
      {"C:\\..\\..\\x", "/srv/c/x"},  // never above the drive's root
      {"\\x", "/srv/c/x"},
      {"C:\\图片\\乗", "/srv/c/\xE5\x9B\xBE\xE7\x89\x87/\xE4\xB9\x97"},
  };
  for (const auto& [windows, linux] : cases) EXPECT_EQ(host_native_path(windows), linux) << windows;
}

TEST(HostPaths, RelativePathsStartAtTheHostCurrentDirectory) {
  ScratchFolder scratch;  // current directory C:\scratch
  std::string root = host_native_path("C:\\");
  EXPECT_EQ(host_native_path("dir\\x"), root + "/scratch/dir/x");
  EXPECT_EQ(host_native_path("..\\x"), root + "/x");
}
#endif

}  // namespace
}  // namespace kethra::platform
