// Whole battles of the practice game: entry and exit, the prompt written
// once, pop-up windows and auto-play cleared, the grey table, the game
// ending while we wait, prompts saved as screenshots, and the stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle_table_support_a.h"
#include "battle_test_support.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "sim/game.h"

namespace kethra::battle {
namespace {

using testing::entries_of;
using testing::log_lines;
using testing::LoopTable;
using testing::occurrences;
using testing::utf8;

constexpr const char* kEnter = "======进入战斗======\r\n";
constexpr const char* kLeave = "======退出战斗======\r\n";

void expect_entered_and_left_once(const std::string& log) {
  const std::vector<std::string> lines = log_lines(log);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), kEnter);
  EXPECT_EQ(lines.back(), kLeave);
  EXPECT_EQ(occurrences(log, kEnter), 1);
  EXPECT_EQ(occurrences(log, kLeave), 1);
}

TEST(BattleLoop, WonBattleIsLeftOnceTheScreenGoes) {
  LoopTable table("hand 杀/红桃5\nat 4000 win\n");
  EXPECT_FALSE(table.play_battle().grey_screen);
  expect_entered_and_left_once(table.log());
  EXPECT_NE(table.game().screen(), sim::Screen::battle);
  EXPECT_EQ(occurrences(table.transcript_text(), "battle won"), 1);
}

TEST(BattleLoop, NoBattleScreenEntersAndLeavesAtOnce) {
  LoopTable table("start city\n");
  EXPECT_FALSE(table.play_battle().grey_screen);
  EXPECT_EQ(table.log(), std::string(kEnter) + kLeave);
  EXPECT_TRUE(table.clicks().empty());
}

// The table greys while its leave button still shows: the battle is left
// with the flag set, the game still on its battle screen.
TEST(BattleLoop, GreyTableLeavesTheBattleWithTheFlag) {
  LoopTable table("at 2500 grey\n");
  EXPECT_TRUE(table.play_battle().grey_screen);
  expect_entered_and_left_once(table.log());
  EXPECT_EQ(table.game().screen(), sim::Screen::battle);
}

// A white table, or one greyed in part, is no grey table: the battle goes on
// until it is won.
TEST(BattleLoop, WhiteOrPartlyGreyTableIsPlayedOn) {
  for (const char* shade : {"white", "part"}) {
    SCOPED_TRACE(shade);
    LoopTable table(std::string("at 2000 shade ") + shade + " 3000\nat 7000 win\n");
    EXPECT_FALSE(table.play_battle().grey_screen);
    EXPECT_EQ(occurrences(table.transcript_text(), "battle won"), 1);
  }
}

TEST(BattleLoop, PopUpWindowIsClearedThroughItsCardSlot) {
  LoopTable table("at 0 prompt window\nat 4000 win\n");
  table.play_battle();
  testing::expect_clicks(table.clicks_between("(pop-up window)", "请出牌..."),
                         {" window.blank", " window.confirm"});
  EXPECT_EQ(occurrences(table.log(), "窗口【确定】\r\n"), 1);
}

// The greyed confirm button of a pop-up window without its card slot: no
// slot to click, so no click lands in the window and its confirm stays grey.
TEST(BattleLoop, GreyedConfirmWithoutACardSlotClicksNothing) {
  LoopTable table("hide window.blank\nat 0 prompt window\nat 4000 win\n");
  table.play_battle();
  ASSERT_GE(occurrences(table.transcript_text(), "(pop-up window)"), 1);
  for (const std::string& click : table.clicks_between("(pop-up window)", "请出牌...")) {
    EXPECT_EQ(click.find(" window."), std::string::npos) << platform::gbk_to_utf8(click);
  }
  EXPECT_EQ(occurrences(table.log(), "窗口【确定】\r\n"), 0);
  EXPECT_EQ(occurrences(table.transcript_text(), "battle won"), 1);
}

// A card slot showing without a pop-up's greyed confirm is no pop-up to
// clear: it is never clicked.
TEST(BattleLoop, ACardSlotWithoutTheGreyedConfirmIsNotClicked) {
  LoopTable table("show window.blank\nat 4000 win\n");
  table.play_battle();
  for (const std::string& click : table.clicks()) {
    EXPECT_EQ(click.find("window.blank"), std::string::npos) << platform::gbk_to_utf8(click);
  }
  EXPECT_EQ(occurrences(table.transcript_text(), "battle won"), 1);
}

TEST(BattleLoop, AutoPlayIsSwitchedOff) {
  LoopTable table("at 0 auto\nat 4000 win\n");
  table.play_battle();
  EXPECT_EQ(occurrences(table.log(), "【取消托管】\r\n"), 1);
  const std::vector<std::string> events = entries_of(table.transcript(), sim::EntryKind::event);
  EXPECT_NE(std::find(events.begin(), events.end(), "auto-play off"), events.end());
}

// The play prompt over many passes and two turns, with only passes without
// a prompt between them, is written once; a different prompt between makes
// it written again.
TEST(BattleLoop, PromptIsWrittenAgainOnlyAfterADifferentOne) {
  const std::string two_turns = "hand 闪/红桃2 闪/红桃3\ndelay play_timeout 3000\ndelay turn 1000\nat 11000 win\n";
  {
    LoopTable table(two_turns);
    table.play_battle();
    EXPECT_EQ(occurrences(table.transcript_text(), "prompt  请出牌..."), 2);
    EXPECT_EQ(occurrences(table.log(), "请出牌...\r\n"), 1);
  }
  {
    LoopTable table(two_turns + "hand 闪/红桃2 闪/红桃3 闪/红桃4\nat 5000 sha 3\n");
    table.play_battle();
    EXPECT_EQ(occurrences(table.log(), "请出牌...\r\n"), 2);
    EXPECT_EQ(occurrences(table.log(), "请出一张闪\r\n"), 1);
  }
}

TEST(BattleLoop, PreviousPromptCarriesOverToTheNextBattle) {
  BattleMemory memory;
  {
    LoopTable first("at 3000 win\n");
    first.memory = memory;
    first.play_battle();
    EXPECT_EQ(occurrences(first.log(), "请出牌...\r\n"), 1);
    memory = first.memory;
  }
  EXPECT_EQ(memory.previous_prompt, "请出牌...");
  LoopTable second("at 3000 win\n");
  second.memory = memory;
  second.play_battle();
  EXPECT_EQ(occurrences(second.log(), "请出牌..."), 0);
}

TEST(BattleLoop, UnknownPromptOverwritesOneScreenshot) {
  LoopTable table("delay prompt_timeout 3000\nat 0 prompt notice 对其使用药\nat 5000 win\n");
  table.play_battle();
  EXPECT_EQ(utf8(table.screenshots()), utf8({"对其使用药_03.bmp"}));
  EXPECT_EQ(occurrences(table.log(), "对其使用药\r\n"), 1);
}

// The game ends the battle while a question waits for an answer we do not
// give: won, or its window closed.
TEST(BattleLoop, BattleEndsWhileAQuestionWaits) {
  {
    LoopTable table("delay prompt_timeout 60000\nat 0 prompt yesno 是否发动诀别\nat 3000 win\n");
    EXPECT_FALSE(table.play_battle().grey_screen);
    expect_entered_and_left_once(table.log());
  }
  {
    LoopTable table("delay prompt_timeout 60000\nat 0 prompt yesno 是否发动诀别\nquit 3000\n");
    EXPECT_FALSE(table.play_battle().grey_screen);
    expect_entered_and_left_once(table.log());
  }
}

// The game's window closes while we play our turn and click: nothing waits
// on clicks that cannot happen.
TEST(BattleLoop, WindowClosingInOurTurnEndsTheBattle) {
  LoopTable table("hand 杀/红桃5 决斗/黑桃3 进攻马/红桃2\ndelay play_timeout 60000\nquit 2300\n");
  EXPECT_FALSE(table.play_battle().grey_screen);
  expect_entered_and_left_once(table.log());
}

// A stop in the middle of each kind of pass: the battle ends there (by the
// stop's exception), no later pass begins, and every log line and
// screenshot is whole.
struct StopCase {
  const char* name;
  const char* scenario;
  std::int64_t stop_ms;
};

class StopInAPass : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopInAPass, EndsTheBattleWithinThePass) {
  const StopCase& c = GetParam();
  LoopTable table(c.scenario);
  table.stop_at(c.stop_ms);
  EXPECT_THROW(table.play_battle(), platform::StopRequested);
  // At most the one component call under way when the stop came completes.
  int leave_searches = 0, clicks = 0;
  for (const sim::Entry& entry : table.transcript()) {
    if (entry.time_ms < c.stop_ms) continue;
    if (entry.kind == sim::EntryKind::search && entry.text.find("离开1_1") != std::string::npos) ++leave_searches;
    if (entry.kind == sim::EntryKind::click || entry.kind == sim::EntryKind::table) ++clicks;
  }
  EXPECT_LE(leave_searches + clicks, 1) << platform::gbk_to_utf8(table.transcript_text());
  const std::string log = table.log();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
  EXPECT_EQ(occurrences(log, kLeave), 0);
  for (const std::string& name : table.screenshots()) {
    const auto bytes = platform::read_file(table.screenshot_folder() + name);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->substr(0, 2), "BM");
  }
}

const StopCase kStopCases[] = {
    {"NoPromptPass", "at 9000 win\n", 400},
    {"OwnTurnPass", "hand 杀/红桃5 决斗/黑桃3 进攻马/红桃2 药/方片4\nhp 2\nat 9000 win\n", 2300},
    {"QuestionPass", "at 0 prompt yesno 是否发动门神\nat 9000 win\n", 700},
    {"HeroPass", "delay prompt_timeout 5000\nat 0 prompt notice 【李世白】濒死，是否对其使用药\nat 9000 win\n", 300},
    {"ScreenshotPass", "delay prompt_timeout 5000\nat 0 prompt notice 对其使用药\nat 9000 win\n", 200},
    {"RequestPass", "at 0 prompt target 请选择2名角色为目标\nat 9000 win\n", 500},
};

INSTANTIATE_TEST_SUITE_P(Kinds, StopInAPass, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kethra::battle

namespace kethra::battle {
namespace {

// A prompt read with characters no file name may hold, or far too long for
// a path, is still saved directly inside the screenshot folder.
TEST(BattleLoop, PromptScreenshotLandsInTheFolderWhateverTheText) {
  struct Case {
    std::string prompt;
    std::string file;  // expected, after the folder
  };
  const Case cases[] = {
      {"对其使用药", "对其使用药_03.bmp"},
      {"..\\..\\对其:使用?药", ".._.._对其_使用_药_03.bmp"},
      {"是否发动<奇>|\"谋\"*", "是否发动_奇___谋___01.bmp"},
      {"是否发动诀别", ""},  // a trigger of the table: no screenshot
      {"是否发动奇/谋", "是否发动奇_谋_01.bmp"},
      {"【李/白】濒死，是否对其使用药", "【李_白】濒死，是否对其使用药_02.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::gbk_to_utf8(c.prompt));
    testing::ScriptedComponent component;
    component.set_text(0, 255, c.prompt);
    component.show_leave_button_for(2);
    BattleMemory memory;
    PlayBattle(component.session(), memory);
    std::vector<std::string> captures;
    for (const std::string& call : component.calls())
      if (call.rfind("capture ", 0) == 0) captures.push_back(call.substr(8));
    if (c.file.empty()) {
      EXPECT_TRUE(captures.empty());
      continue;
    }
    // Two passes over the prompt, one capture: in the pass that logged it.
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(utf8({captures[0]}), utf8({std::string(testing::BattleSandbox::kScreenshotFolder) + c.file}));
  }
  // A prompt of 300 bytes: the path is shortened to stay under MAX_PATH.
  testing::ScriptedComponent component;
  std::string long_prompt;
  while (long_prompt.size() < 300) long_prompt += "对其使用药";
  component.set_text(0, 255, long_prompt);
  component.show_leave_button_for(1);
  BattleMemory memory;
  PlayBattle(component.session(), memory);
  const auto capture = std::find_if(component.calls().begin(), component.calls().end(),
                                    [](const std::string& call) { return call.rfind("capture ", 0) == 0; });
  ASSERT_NE(capture, component.calls().end());
  const std::string path = capture->substr(8);
  EXPECT_LE(path.size(), 259u);
  EXPECT_EQ(path.rfind(testing::BattleSandbox::kScreenshotFolder, 0), 0u);
  EXPECT_EQ(path.substr(path.size() - 7), "_03.bmp");
}

}  // namespace
}  // namespace kethra::battle
