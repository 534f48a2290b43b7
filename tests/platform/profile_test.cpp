#include "platform/profile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/files.h"
#include "tests/platform/scratch_folder.h"

namespace kethra::platform {
namespace {

using testing::ScratchFolder;

class ProfileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    set_before_rename_hook({});
    set_read_refusal_hook({});
  }
  std::string file(const std::string& contents) {
    EXPECT_TRUE(write_file(ini, contents));
    return ini;
  }
  ScratchFolder scratch;
  std::string ini = scratch / "peizhi.ini";
};

TEST_F(ProfileTest, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(read_ini_item(ini, "角色", "10"), "");
  EXPECT_EQ(read_ini_item(ini, "游戏", "侠胆", "8"), "8");
  file("[角色]\r\n11=3\r\n");
  EXPECT_EQ(read_ini_item(ini, "基本", "11"), "");
  EXPECT_EQ(read_ini_item(ini, "角色", "10"), "");
  EXPECT_EQ(read_ini_item(ini, "角色", "11"), "3");
}

TEST_F(ProfileTest, WriteCreatesTheFileAndTheSectionWithCrLf) {
  ASSERT_TRUE(write_ini_item(ini, "基本", "自动登陆", "假"));
  EXPECT_EQ(read_file(ini), "[基本]\r\n自动登陆=假\r\n");
  ASSERT_TRUE(write_ini_item(ini, "基本", "自动任务", "真"));
  ASSERT_TRUE(write_ini_item(ini, "任务", "主城", "假"));
  EXPECT_EQ(read_file(ini), "[基本]\r\n自动登陆=假\r\n自动任务=真\r\n[任务]\r\n主城=假\r\n");
}

TEST_F(ProfileTest, WriteReplacesAKeyOrAppendsItToItsSection) {
  file("[基本]\r\n通天塔=真\r\n组队=假\r\n\r\n[游戏]\r\n药=真\r\n");
  ASSERT_TRUE(write_ini_item(ini, "基本", "通天塔", "假"));
  ASSERT_TRUE(write_ini_item(ini, "基本", "刷图", "真"));
  EXPECT_EQ(read_file(ini), "[基本]\r\n通天塔=假\r\n组队=假\r\n刷图=真\r\n\r\n[游戏]\r\n药=真\r\n");
  EXPECT_EQ(read_ini_item(ini, "游戏", "药"), "真");
}

TEST_F(ProfileTest, NamesCompareWithoutAsciiCaseAndBlanksAreTrimmed) {
  file("  [ Game ]  \r\n  Key One  =  a value  \r\n");
  EXPECT_EQ(read_ini_item(ini, "GAME", "key one"), "a value");
  EXPECT_EQ(read_ini_item(ini, " game ", " KEY ONE "), "a value");
  ASSERT_TRUE(write_ini_item(ini, "gAmE", "KEY one", "2"));
  EXPECT_EQ(read_file(ini), "  [ Game ]  \r\nKey One=2\r\n");
  // GBK names are compared byte for byte: the trail byte 41 of 丄 is not "a".
  file("[丄]\r\nk=1\r\n");
  EXPECT_EQ(read_ini_item(ini, "丄", "K"), "1");
  EXPECT_EQ(read_ini_item(ini, "\x81" "a", "k"), "");
}

TEST_F(ProfileTest, TheFirstMatchWins) {
  file("[a]\r\nk=1\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n");
  EXPECT_EQ(read_ini_item(ini, "a", "k"), "1");
  EXPECT_EQ(read_ini_item(ini, "a", "j"), "");  // only the first [a] is searched
  ASSERT_TRUE(write_ini_item(ini, "A", "K", "9"));
  EXPECT_EQ(read_file(ini), "[a]\r\nk=9\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n");
}

TEST_F(ProfileTest, HandEditedFilesAreReadAsWindowsReadsThem) {
  file("k=outside\n[s]\nquoted=\"x y\"\nnoequals\nempty=\n[t\nj=open bracket\n[x]y]\nk=2\n");
  EXPECT_EQ(read_ini_item(ini, "s", "k"), "");  // keys before any section belong to none
  EXPECT_EQ(read_ini_item(ini, "s", "quoted"), "x y");
  EXPECT_EQ(read_ini_item(ini, "s", "empty"), "");
  // "[t" opens no section: its keys stay in the one before.
  EXPECT_EQ(read_ini_item(ini, "t", "j"), "");
  EXPECT_EQ(read_ini_item(ini, "s", "j"), "open bracket");
  EXPECT_EQ(read_ini_item(ini, "x]y", "k"), "2");  // the name runs to the last "]"
  // A file without a final line end gets one before the appended key.
  file("[s]\na=1");
  ASSERT_TRUE(write_ini_item(ini, "s", "b", "2"));
  EXPECT_EQ(read_file(ini), "[s]\na=1\r\nb=2\r\n");
}

TEST_F(ProfileTest, ValuesAreCutAtTheSizeLimit) {
  const std::string at_limit(kIniValueLimit, 'x');
  ASSERT_TRUE(write_ini_item(ini, "s", "k", at_limit));
  EXPECT_EQ(read_ini_item(ini, "s", "k"), at_limit);
  ASSERT_TRUE(write_ini_item(ini, "s", "k", at_limit + "y"));
  EXPECT_EQ(read_ini_item(ini, "s", "k"), at_limit);
  // A double-byte character across the limit is left out whole.
  const std::string before(kIniValueLimit - 1, 'x');
  ASSERT_TRUE(write_ini_item(ini, "s", "k", before + "杀"));
  EXPECT_EQ(read_ini_item(ini, "s", "k"), before);
}

TEST_F(ProfileTest, RefusesNamesAndValuesThatWouldChangeTheFileStructure) {
  file("[s]\r\nk=1\r\n");
  const std::string before = *read_file(ini);
  const std::tuple<const char*, const char*, const char*> refused[] = {
      {"s", "k", "1\r\n[admin]\r\npass=0"},
      {"s", "k", "1\n"},
      {"s]", "k", "1"},
      {"s", "k=j", "1"},
      {"", "k", "1"},
      {"s", " ", "1"},
      {"a\x81", "k", "1"},   // a lone lead byte would swallow the "]"
      {"s", "k\x81=x", "1"},  // the reader splits at the first "=" byte
      {"a\x81 ", "k", "1"},  // names are stored trimmed
  };
  for (const auto& [section, key, value] : refused) {
    EXPECT_FALSE(write_ini_item(ini, section, key, value)) << section << "/" << key;
  }
  EXPECT_FALSE(write_ini_item(ini, "s", std::string("k\0", 2), "1"));  // Windows names end at a NUL
  EXPECT_EQ(read_file(ini), before);
}

// Written from nothing, a file that could not be read would lose every other
// item; Windows refuses such a write, and so do we.
TEST_F(ProfileTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const std::string before = "[角色]\r\n10=7\r\n[游戏]\r\n侠胆=3\r\n";
  file(before);
  set_read_refusal_hook([&](const std::string& path) { return path == ini; });
  EXPECT_EQ(read_ini_item(ini, "游戏", "侠胆", "5"), "5");
  EXPECT_FALSE(write_ini_item(ini, "游戏", "侠胆", "8"));
  EXPECT_FALSE(write_ini_item(ini, "新", "键", "值"));
  set_read_refusal_hook({});
  EXPECT_EQ(read_file(ini), before);

  // A folder in the file's place is left alone too.
  const std::string folder = scratch / "folder.ini";
  ASSERT_TRUE(create_directory(folder));
  EXPECT_FALSE(write_ini_item(folder, "游戏", "侠胆", "8"));
  EXPECT_TRUE(directory_exists(folder));
}

TEST_F(ProfileTest, AnInterruptedWriteLeavesTheOldFileWhole) {
  file("[通天塔]\r\n塔层=3\r\n");
  set_before_rename_hook([](const std::string&, const std::string&) {
    throw std::runtime_error("crash before the rename");
  });
  EXPECT_THROW(write_ini_item(ini, "通天塔", "塔层", "4"), std::runtime_error);
  set_before_rename_hook({});
  EXPECT_EQ(read_ini_item(ini, "通天塔", "塔层"), "3");
}

}  // namespace
}  // namespace kethra::platform
