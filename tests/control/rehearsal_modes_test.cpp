// kethra-headless --practice plays what the folder's peizhi.ini chooses:
// every mode and every step before it, as the window would run them had the
// user set the controls by hand; and the file is left with the settings it
// held.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "rehearsal_test_support.h"

namespace kethra::control::host::testing {
namespace {

struct ModeCase {
  const char* name;
  const char* settings;  // peizhi.ini, GBK
  const char* scenario;
  std::int64_t run_ms;
  std::vector<std::string> clicks;   // parts of the game's click entries, in order
  std::vector<std::string> answers;  // parts of its answer entries, in order
  std::vector<std::string> log;      // parts of the action log, in order
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

class RehearsedMode : public RehearsalTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RehearsedMode, PlaysWhatTheFolderChose) {
  const ModeCase& c = GetParam();
  write_settings(c.settings);
  const RehearsalResult result = rehearse_scenario(c.scenario, c.run_ms);
  ASSERT_EQ(result.status, kRehearsalDone) << result.error;
  const std::string game = transcript();
  EXPECT_TRUE(in_order(entries(game, "click"), c.clicks)) << joined(entries(game, "click"));
  EXPECT_TRUE(in_order(entries(game, "answer"), c.answers)) << joined(entries(game, "answer"));
  std::size_t at = 0;
  const std::string action_log = log();
  for (const std::string& part : c.log) {
    at = action_log.find(part, at);
    ASSERT_NE(at, std::string::npos) << platform::gbk_to_utf8(part) << " in\n" << platform::gbk_to_utf8(action_log);
    at += part.size();
  }
  for (const std::string& click : entries(game, "click")) {
    EXPECT_EQ(click.find("nothing"), std::string::npos) << platform::gbk_to_utf8(click);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RehearsedMode,
    ::testing::Values(
        ModeCase{"ArenaFromTheCity", "[基本]\r\n逐鹿台=真\r\n", "start city\nat 3000 win\n", 60000,
                 {"(500,60) city.arena", "(640,510) arena.start", "hero.confirm", "(400,500) arena.again"},
                 {},
                 {"进入【逐鹿台】\r\n", "群雄逐鹿玩家正在选择英雄...", "======进入战斗======", "======退出战斗======"}},
        // The backup grid's first candidates of slots 1 and 2 come from the file.
        ModeCase{"GrindingFromTheCityWithAReward", "[基本]\r\n刷图=真\r\n[角色]\r\n11=20\r\n21=22\r\n",
                 "start city\nat 3000 win\nreward 天之宝玉 X1\n", 50000,
                 {"(580,60) city.stage", "hero 20", "hero 22", "(740,600) hero.start", "(520,650) exit.tower",
                  "(580,60) city.stage"},
                 {"main hero 20", "second hero 22"},
                 {"======进入战斗======", "======退出战斗======", "天之宝玉 X1", "【退出关卡】"}},
        // The question comes once our first turn is over, so that it is the
        // battle loop that answers it.
        ModeCase{"InstantBattleWithTheFinishingBlow", "[基本]\r\n即时战斗=真\r\n[游戏]\r\n补刀=真\r\n",
                 "start battle\nat 7000 prompt yesno 是否发动补刀\nat 12000 win\n", 60000,
                 {"(600,490) button.yes"},
                 {"是否发动补刀 -> yes"},
                 {"======进入战斗======", "是否发动补刀\r\n【确定】【是】", "======退出战斗======"}},
        ModeCase{"InstantBattleWithoutTheFinishingBlow", "[基本]\r\n即时战斗=真\r\n[游戏]\r\n补刀=假\r\n",
                 "start battle\nat 7000 prompt yesno 是否发动补刀\nat 12000 win\n", 60000,
                 {"(690,490) button.no"},
                 {"是否发动补刀 -> no"},
                 {"是否发动补刀\r\n【取消】【否】"}},
        ModeCase{"LoginThenTheArena", "[基本]\r\n自动登陆=真\r\n逐鹿台=真\r\n", "start login\nat 3000 win\n", 30000,
                 {"(480,440) login.server", "(495,600) login.enter", "(500,60) city.arena"},
                 {},
                 {"进入【逐鹿台】\r\n"}},
        ModeCase{"CityTasksThenTheArena",
                 "[基本]\r\n自动任务=真\r\n逐鹿台=真\r\n[任务]\r\n主城=真\r\n市集=真\r\n招贤馆=真\r\n校练场=真\r\n",
                 "start city\ncount levies 1\ncount exchanges 1\ncount recruits 1\ncount collects 1\n"
                 "count four_hours 1\n",
                 30000,
                 {"(180,60) city.hall", "panel.levy", "(260,60) city.market", "panel.exchange", "(340,60) city.recruit",
                  "panel.recruit", "(420,60) city.training", "panel.collect", "panel.collect4h", "(500,60) city.arena"},
                 {},
                 {"进入【逐鹿台】\r\n"}},
        ModeCase{"TeamPlayAsAGuest", "[基本]\r\n组队=真\r\n", "start city\nteam guest\nat 3000 win\n", 40000,
                 {"(770,660) city.team", "(180,190) team.quick", "(370,420) room cell 16", "(600,700) team.ready"},
                 {},
                 {"======进入战斗======", "======退出战斗======"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every item the window saves, none of them as the window starts: the run's
// own SaveSettings writes each back as it was, and the stop adds the tower row.
constexpr const char* kEveryItem =
    "[基本]\r\n自动登陆=假\r\n自动任务=假\r\n通天塔=假\r\n组队=假\r\n逐鹿台=假\r\n即时战斗=真\r\n刷图=假\r\n"
    "关闭窗口=真\r\n"
    "[任务]\r\n主城=真\r\n市集=假\r\n招贤馆=真\r\n熔炼炉=真\r\n校练场=假\r\n逐鹿台=真\r\n"
    "[角色]\r\n10=7\r\n1=7\r\n2=8\r\n3=\r\n4=9\r\n"
    "11=21\r\n12=22\r\n13=23\r\n14=24\r\n15=25\r\n21=26\r\n22=27\r\n23=28\r\n24=1\r\n25=2\r\n"
    "31=3\r\n32=4\r\n33=5\r\n34=6\r\n35=\r\n41=8\r\n42=9\r\n43=x\r\n44=11\r\n45=12\r\n"
    "[通天塔]\r\n顺序=假\r\n"
    "[游戏]\r\n侠胆=0\r\n药=真\r\n补刀=真\r\n";

TEST_F(RehearsalTest, LeavesTheSettingsItWasGiven) {
  write_settings(kEveryItem);
  const RehearsalResult result = rehearse_scenario("start battle\nat 3000 win\n", 20000);
  ASSERT_EQ(result.status, kRehearsalDone) << result.error;
  const auto given = settings_items(kEveryItem);
  const auto left = settings_items(read_bytes(folder / "peizhi.ini"));
  for (const auto& [item, value] : given) {
    const auto found = left.find(item);
    ASSERT_NE(found, left.end()) << platform::gbk_to_utf8(item);
    EXPECT_EQ(found->second, value) << platform::gbk_to_utf8(item);
  }
  EXPECT_EQ(left.size(), given.size() + 1);  // and the tower row
  EXPECT_EQ(settings_item("通天塔", "塔层"), "0");
}

// A file with a few items: the others are written as the window starts, an
// item no control can hold is said and not set.
TEST_F(RehearsalTest, MissingItemsKeepTheControlsAsTheyStart) {
  write_settings("[基本]\r\n即时战斗=真\r\n[游戏]\r\n侠胆=20\r\n");
  const RehearsalResult result = rehearse_scenario("start battle\nat 3000 win\n", 20000);
  ASSERT_EQ(result.status, kRehearsalDone) << result.error;
  EXPECT_NE(result.output.find(platform::gbk_to_utf8("游戏/侠胆=20")), std::string::npos) << result.output;
  EXPECT_EQ(settings_item("基本", "即时战斗"), "真");
  EXPECT_EQ(settings_item("基本", "通天塔"), "假");
  EXPECT_EQ(settings_item("角色", "11"), "10");
  EXPECT_EQ(settings_item("通天塔", "顺序"), "真");
  EXPECT_EQ(settings_item("游戏", "侠胆"), "5");
  EXPECT_EQ(settings_item("游戏", "补刀"), "假");
}

// A question left unanswered and a prompt the assistant does not know, each
// shown until the game takes it away: the game's time goes on with every look,
// so both time out, the battle goes on to its end within the real-time limit,
// and the transcript stays the size of one battle.
TEST_F(RehearsalTest, PromptsLeftWaitingTimeOutAndTheBattleGoesOn) {
  write_settings("[基本]\r\n即时战斗=真\r\n");
  constexpr auto kFewSeconds = std::chrono::milliseconds(20000);
  const RehearsalResult result = rehearse_scenario(
      "start battle\nhand 闪/红桃2 闪/红桃3\n"
      "at 3000 prompt yesno 是否发动诀别\nat 12000 prompt notice 对其使用药\n"
      "at 22000 sha 3\nat 30000 win\n",
      600000, kFewSeconds);
  ASSERT_EQ(result.status, kRehearsalDone) << result.error;
  const std::vector<std::string> answers = entries(transcript(), "answer");
  EXPECT_TRUE(in_order(answers, {"是否发动诀别 -> time out", "对其使用药 -> time out", "请出一张闪 -> dodged"}))
      << joined(answers);
  EXPECT_NE(transcript().find("battle won"), std::string::npos);
  // About 30 passes a second of a few entries each, over a battle of 30 s.
  const std::string game = transcript();
  EXPECT_LT(std::count(game.begin(), game.end(), '\n'), 30 * 4 * 30);
  EXPECT_NE(log().find("对其使用药"), std::string::npos);
}

}  // namespace
}  // namespace kethra::control::host::testing
