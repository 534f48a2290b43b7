// Our unzip reads archives that other tools make, and another tool reads ours.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/zip.h"
#include "tests/resources/expected_templates.h"
#include "tests/resources/scratch_folder.h"

namespace kethra::resources {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

bool have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

// The same small tree for every maker: a nested folder, an empty folder, a
// text that compresses and a binary that is stored.
const std::vector<std::string> kFixtureTree = {"data\\", "data\\deep\\", "data\\deep\\b.bin", "data\\empty\\",
                                               "data\\a.txt"};

void check_fixture(const ScratchFolder& target) {
  std::vector<std::string> expected = kFixtureTree;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(target.list(), expected);
  EXPECT_EQ(platform::read_file(target.path() + "data\\a.txt"), std::string(400, 'a'));
  EXPECT_EQ(platform::read_file(target.path() + "data\\deep\\b.bin"), std::string("\x00\x01\x02\xff", 4));
}

TEST(ZipInteropTest, ReadsAnArchiveMadeByPythonsZipfile) {
  if (!have("python3")) GTEST_SKIP() << "python3 missing";
  ScratchFolder work, target;
  fs::path archive = testing::native_path(work.path()) / "py.zip";
  std::string script =
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "z.writestr('data/', b'')\n"
      "z.writestr('data/empty/', b'')\n"
      "z.writestr('data/a.txt', b'a'*400, zipfile.ZIP_DEFLATED)\n"
      "z.writestr('data/deep/b.bin', bytes([0,1,2,255]), zipfile.ZIP_STORED)\n"
      "z.close()\n";
  fs::path script_path = testing::native_path(work.path()) / "make.py";
  std::ofstream(script_path) << script;
  ASSERT_EQ(std::system(("python3 '" + script_path.string() + "' '" + archive.string() + "'").c_str()), 0);
  // An existing file is overwritten.
  platform::create_directory(target.path() + "data");
  platform::write_file(target.path() + "data\\a.txt", "old");
  ASSERT_TRUE(platform::unzip(work.path() + "py.zip", target.path()));
  check_fixture(target);
}

TEST(ZipInteropTest, EntriesThatLeaveTheTargetFolderAreSkipped) {
  if (!have("python3")) GTEST_SKIP() << "python3 missing";
  ScratchFolder work;
  std::string target = work.path() + "target\\";
  platform::create_directory(target);
  fs::path archive = testing::native_path(work.path()) / "evil.zip";
  std::string script =
      "import zipfile,sys\n"
      "z=zipfile.ZipFile(sys.argv[1],'w')\n"
      "for n in ['../up.txt','/abs.txt','in/../../up2.txt','good.txt']: z.writestr(n, b'x')\n"
      "z.close()\n";
  fs::path script_path = testing::native_path(work.path()) / "make.py";
  std::ofstream(script_path) << script;
  ASSERT_EQ(std::system(("python3 '" + script_path.string() + "' '" + archive.string() + "'").c_str()), 0);
  platform::unzip(work.path() + "evil.zip", target);
  EXPECT_TRUE(platform::file_exists(target + "good.txt"));
  std::vector<std::string> expected = {"evil.zip", "make.py", "target\\", "target\\good.txt"};
  EXPECT_EQ(work.list(), expected);
}

TEST(ZipInteropTest, ReadsAnArchiveMadeByInfoZip) {
  if (!have("zip")) GTEST_SKIP() << "zip missing";
  ScratchFolder work, target;
  fs::path root = testing::native_path(work.path());
  fs::create_directories(root / "data" / "deep");
  fs::create_directories(root / "data" / "empty");
  std::ofstream(root / "data" / "a.txt", std::ios::binary) << std::string(400, 'a');
  std::ofstream(root / "data" / "deep" / "b.bin", std::ios::binary) << std::string("\x00\x01\x02\xff", 4);
  ASSERT_EQ(std::system(("cd '" + root.string() + "' && zip -qr info.zip data").c_str()), 0);
  ASSERT_TRUE(platform::unzip(work.path() + "info.zip", target.path()));
  check_fixture(target);
}

TEST(ZipInteropTest, InfoZipListsOurArchiveWithItsGbkNames) {
  if (!have("unzip")) GTEST_SKIP() << "unzip missing";
  fs::path ours = fs::path(KETHRA_SOURCE_DIR) / "resources" / "1.zip";
  std::string listing = run("unzip -l '" + ours.string() + "'");
  std::vector<std::string> names;  // GBK bytes as stored
  std::size_t pos = 0;
  while ((pos = listing.find("00:00   ", pos)) != std::string::npos) {
    pos += 8;
    std::size_t end = listing.find('\n', pos);
    names.push_back(listing.substr(pos, end - pos));
  }
  std::vector<std::string> expected;
  for (const auto& f : testing::expected_folders()) {
    std::string folder = platform::replace_subtext(f.folder, "\\", "/");
    expected.push_back(folder + "/");
    for (const auto& n : f.names) expected.push_back(folder + "/" + n + ".bmp");
  }
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_NE(listing.find("231 files"), std::string::npos);
  EXPECT_EQ(std::system(("unzip -tq '" + ours.string() + "' >/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace kethra::resources
