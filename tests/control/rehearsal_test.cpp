// kethra-headless --practice: the arguments, the refusals that write
// nothing, and a rehearsal that leaves the folder as a user finds it.
#include "control/host/rehearsal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text.h"

namespace kethra::control::host {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Rehearsal : public ::testing::Test {
 protected:
  fs::path root;
  void SetUp() override {
    char pattern[] = "/tmp/kethra-rehearsal-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = made;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

struct BadArguments {
  std::vector<std::string> arguments;
  const char* named;  // the error names it
};

TEST(RehearsalArguments, BadOnesAreRefusedByName) {
  const BadArguments cases[] = {
      {{"--scenario"}, "--scenario"},       {{"--run", "soon"}, "soon"},  {{"--run", "-5"}, "-5"},
      {{"--folder", ""}, "--folder"},       {{"--speed", "2"}, "--speed"}, {{"--log"}, "--log"},
      {{"--run", "99999999999999"}, "99999999999999"},
  };
  for (const BadArguments& c : cases) {
    const auto parsed = parse_rehearsal_arguments(c.arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.named;
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(RehearsalArguments, EveryOptionTakesItsValue) {
  const auto parsed = parse_rehearsal_arguments(
      {"--scenario", "s.txt", "--folder", "dir", "--run", "1500", "--log", "log.txt", "--transcript", "t.txt"});
  ASSERT_TRUE(std::holds_alternative<RehearsalOptions>(parsed));
  const RehearsalOptions& options = std::get<RehearsalOptions>(parsed);
  EXPECT_EQ(options.scenario, "s.txt");
  EXPECT_EQ(options.folder, "dir");
  EXPECT_EQ(options.run_ms, 1500);
  EXPECT_EQ(options.log, "log.txt");
  EXPECT_EQ(options.transcript, "t.txt");
}

TEST_F(Rehearsal, RefusalsWriteNothing) {
  write(root / "bad.txt", "start towr\n");
  write(root / "a file", "");
  struct Case {
    const char* name;
    RehearsalOptions options;
    const char* named;
  };
  const Case cases[] = {
      {"UnreadableScenario", {(root / "missing.txt").string(), (root / "f1").string(), {}, {}, 1000}, "missing.txt"},
      {"BadScenarioLine", {(root / "bad.txt").string(), (root / "f2").string(), {}, {}, 1000}, "line 1"},
      {"FolderUnderAFile", {{}, (root / "a file" / "f3").string(), {}, {}, 1000}, "a file"},
      {"LogInAMissingFolder", {{}, (root / "f4").string(), (root / "no" / "log.txt").string(), {}, 1000}, "log.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RehearsalResult result = rehearse(c.options);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    EXPECT_FALSE(fs::exists(*c.options.folder));
  }
}

TEST_F(Rehearsal, ARunLeavesTheFolderTheLogAndTheTranscript) {
  const fs::path folder = root / "game folder";
  fs::create_directories(folder);
  write(folder / platform::gbk_to_utf8("通天塔任务.txt"), "10,11,12,13,4\r\n");
  write(root / "tower.txt", "start tower_floor\nat 3000 win\n");
  RehearsalOptions options{(root / "tower.txt").string(), folder.string(), (root / "log.txt").string(),
                           (root / "transcript.txt").string(), 40000};
  const RehearsalResult result = rehearse(options);
  ASSERT_EQ(result.status, 0) << result.error;
  const std::string log = read_text(root / "log.txt");
  EXPECT_NE(log.find(platform::gbk_to_utf8("进入通天塔   第【4】层   \r\n")), std::string::npos) << log;
  EXPECT_NE(result.output.find(log), std::string::npos);
  EXPECT_NE(read_text(root / "transcript.txt").find("floor 4 chosen"), std::string::npos);
  const std::string ini = read_text(folder / "peizhi.ini");  // GBK
  EXPECT_NE(ini.find("塔层=1"), std::string::npos) << platform::gbk_to_utf8(ini);
  EXPECT_TRUE(fs::exists(folder / "1.zip"));
}

}  // namespace
}  // namespace kethra::control::host
