// kethra-headless --practice: the arguments, the refusals that write
// nothing, and a rehearsal that leaves the folder as a user finds it.
#include "control/host/rehearsal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bridge/host/com_registry.h"
#include "platform/text.h"
#include "rehearsal_test_support.h"

namespace kethra::control::host {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the \r\n of the files as bytes. A file that cannot be opened gives an empty
// string, so a missing log or transcript shows up as a failed search and not as an exception.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Only the scratch root is made here, not the program's folder inside it, so that a test can check
// whether rehearse() created that folder.
class Rehearsal : public ::testing::Test {
 protected:
  fs::path root;
  void SetUp() override {
    // mkdtemp writes the generated name over the six X characters, so the pattern has to be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/kethra-rehearsal-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = made;
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the rehearsal opens the file.
  void write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
};

struct BadArguments {
  std::vector<std::string> arguments;
  const char* named;  // the error names it
};

TEST(RehearsalArguments, BadOnesAreRefusedByName) {
  // The long --run value fits in 64 bits, so it is a limit on the range, not an overflow of
  // std::int64_t, that has to refuse it.
  const BadArguments cases[] = {
      {{"--scenario"}, "--scenario"},       {{"--run", "soon"}, "soon"},  {{"--run", "-5"}, "-5"},
      {{"--folder", ""}, "--folder"},       {{"--speed", "2"}, "--speed"}, {{"--log"}, "--log"},
      {{"--run", "99999999999999"}, "99999999999999"},
  };
  for (const BadArguments& c : cases) {
    const auto parsed = parse_rehearsal_arguments(c.arguments);
    // The parser returns either an error text or the options. This has to be an ASSERT, since
    // std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.named;
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(RehearsalArguments, EveryOptionTakesItsValue) {
  // Each option gets a different value, so one stored in another option's field fails the test.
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
  // A comment in GBK on the second line: not UTF-8.
  write(root / "gbk.txt", "start city\n# 逐鹿台\n");
  fs::create_directories(root / "a folder");
  struct Case {
    const char* name;
    RehearsalOptions options;
    const char* named;
  };
  // The braces fill scenario, folder, log, transcript and run_ms in that order; {} leaves an
  // option unset. Every case names its own folder, f1 to f6, so the check that nothing was created
  // sees only what its own run did.
  const Case cases[] = {
      {"UnreadableScenario", {(root / "missing.txt").string(), (root / "f1").string(), {}, {}, 1000}, "missing.txt"},
      {"BadScenarioLine", {(root / "bad.txt").string(), (root / "f2").string(), {}, {}, 1000}, "line 1"},
      {"FolderUnderAFile", {{}, (root / "a file" / "f3").string(), {}, {}, 1000}, "a file"},
      {"LogInAMissingFolder", {{}, (root / "f4").string(), (root / "no" / "log.txt").string(), {}, 1000}, "log.txt"},
      {"ScenarioNotUtf8", {(root / "gbk.txt").string(), (root / "f5").string(), {}, {}, 1000}, "line 2: not UTF-8"},
      {"ScenarioIsAFolder", {(root / "a folder").string(), (root / "f6").string(), {}, {}, 1000}, "it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RehearsalResult result = rehearse(c.options);
    // Status 2 marks input that was refused before anything started; a rehearsal that starts and
    // then fails ends with kRehearsalFailed instead.
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
    // Holds for the bad log path too: its folder f4 could have been created, so the log has to be
    // checked before the folder is made.
    EXPECT_FALSE(fs::exists(*c.options.folder));
  }
}

TEST_F(Rehearsal, ARunLeavesTheFolderTheLogAndTheTranscript) {
  const fs::path folder = root / "game folder";
  fs::create_directories(folder);
  // The last field of the row is the floor: 4 here, which comes back as 第【4】层 in the log and as
  // "floor 4 chosen" in the transcript.
  write(folder / platform::gbk_to_utf8("通天塔任务.txt"), "10,11,12,13,4\r\n");
  write(root / "tower.txt", "start tower_floor\nat 3000 win\n");
  RehearsalOptions options{(root / "tower.txt").string(), folder.string(), (root / "log.txt").string(),
                           (root / "transcript.txt").string(), 40000};
  const RehearsalResult result = rehearse(options);
  ASSERT_EQ(result.status, 0) << result.error;
  // The log and the transcript are UTF-8 while peizhi.ini is GBK like the literals here, so the
  // expected text is converted for the first two and searched as it stands in the ini.
  const std::string log = read_text(root / "log.txt");
  EXPECT_NE(log.find(platform::gbk_to_utf8("进入通天塔   第【4】层   \r\n")), std::string::npos) << log;
  EXPECT_NE(result.output.find(log), std::string::npos);
  EXPECT_NE(read_text(root / "transcript.txt").find("floor 4 chosen"), std::string::npos);
  const std::string ini = read_text(folder / "peizhi.ini");  // GBK
  // 塔层 holds the position in the tower list, not the floor, so it reads 1 although the floor
  // played was 4.
  EXPECT_NE(ini.find("塔层=1"), std::string::npos) << platform::gbk_to_utf8(ini);
  // The test did not put this archive there; the run itself has to leave it in the folder.
  EXPECT_TRUE(fs::exists(folder / "1.zip"));
}

using testing::RehearsalTest;

TEST_F(RehearsalTest, AScenarioWithAByteOrderMarkIsRead) {
  write_settings("[基本]\r\n即时战斗=真\r\n");
  // Written directly because rehearse_scenario would convert the text from GBK and the mark is raw
  // UTF-8. The last escape ends at the "s" of start, which is no hex digit; a text beginning with
  // a to f would have to be split into a second literal.
  testing::write_bytes(root / "bom.txt", "\xEF\xBB\xBFstart battle\nat 3000 win\n");
  // transcript() reads this fixed path under root, so the option has to name the same one.
  RehearsalOptions options{(root / "bom.txt").string(), folder.string(), {}, (root / "transcript.txt").string(), 20000};
  const RehearsalResult result = rehearse(options);
  ASSERT_EQ(result.status, kRehearsalDone) << result.error;
  EXPECT_NE(transcript().find("battle won"), std::string::npos) << platform::gbk_to_utf8(transcript());
}

// Every way a rehearsal can fail to start or to end as asked: exit status 1,
// and one line on stderr that says why.
struct FailedRun {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture; what they need comes in
  // through the folder.
  void (*prepare)(const fs::path& folder);
  const char* settings;  // peizhi.ini, GBK
  const char* scenario;
  std::int64_t run_ms;
  std::chrono::milliseconds real_time_limit;
  const char* error;     // part of the error, GBK
  const char* status;    // part of the status lines printed, GBK ("" for none)
};

// gtest finds this by argument-dependent lookup and prints the case's name in place of the raw
// bytes of the struct.
void PrintTo(const FailedRun& c, std::ostream* out) { *out << c.name; }

// One row in the tower list takes a run past the refusal that StartRefused expects, so that a case
// can fail at a later step.
void tower_row(const fs::path& folder) {
  testing::write_bytes(testing::gbk_path(folder, "通天塔任务.txt"), "10,11,12,13,1\r\n");
}

// With no settings file the run is in tower mode, so the cases differ in how far the start gets.
// Without a row it is refused; with one it goes on to unpack the resources, where a folder named
// 1.zip or a file named 图片 blocks it.
const FailedRun kFailedRuns[] = {
    // The component file cannot be written where a folder of its name stands.
    {"BindingFailed",
     [](const fs::path& folder) {
       bridge::host::reset_com_registry();
       fs::create_directories(folder / "dm.dll");
     },
     "", "start city\n", 10000, kRealTimeLimit, "窗口绑定失败1", "窗口绑定失败1"},
    {"StartRefused", [](const fs::path&) {}, "", "start city\n", 10000, kRealTimeLimit, "未设置通天塔塔层！", ""},
    {"GameQuitsBeforeItIsFound", [](const fs::path&) {}, "", "quit 500\n", 10000, kRealTimeLimit,
     "ended before it was found", ""},
    {"ArchiveIsAFolder", [](const fs::path& folder) { tower_row(folder); fs::create_directories(folder / "1.zip"); },
     "", "start city\n", 10000, kRealTimeLimit, "资源无法解压", "资源无法解压"},
    {"TemplateFolderIsAFile",
     [](const fs::path& folder) {
       tower_row(folder);
       testing::write_bytes(testing::gbk_path(folder, "图片"), "");
     },
     "", "start city\n", 10000, kRealTimeLimit, "资源无法解压", "资源无法解压"},
    {"GameWindowGoesAway", [](const fs::path&) {}, "[基本]\r\n逐鹿台=真\r\n", "start city\nquit 5000\n", 60000,
     kRealTimeLimit, "游戏窗口已关闭", "游戏窗口已关闭"},
    // Far more virtual time than a short real-time limit lets pass.
    {"CutAtTheRealTimeLimit", [](const fs::path&) {}, "[基本]\r\n逐鹿台=真\r\n", "start city\nat 3000 win\n",
     100'000'000'000, std::chrono::milliseconds(500), "virtual time reached", ""},
};

class FailedRehearsal : public RehearsalTest, public ::testing::WithParamInterface<FailedRun> {};

TEST_P(FailedRehearsal, ExitsWithStatusOneAndSaysWhy) {
  const FailedRun& c = GetParam();
  c.prepare(folder);
  // Cases without settings write no file at all, so the controls keep their starting state.
  if (*c.settings != '\0') write_settings(c.settings);
  const RehearsalResult result = rehearse_scenario(c.scenario, c.run_ms, c.real_time_limit);
  EXPECT_EQ(result.status, kRehearsalFailed);
  EXPECT_NE(result.error.find(platform::gbk_to_utf8(c.error)), std::string::npos) << result.error;
  EXPECT_EQ(result.error.find('\n'), std::string::npos) << result.error;
  EXPECT_NE(result.output.find(platform::gbk_to_utf8(c.status)), std::string::npos) << result.output;
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, which
// binds the first column of the table.
INSTANTIATE_TEST_SUITE_P(Runs, FailedRehearsal, ::testing::ValuesIn(kFailedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kethra::control::host
