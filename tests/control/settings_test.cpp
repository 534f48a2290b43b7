#include "control/settings.h"

#include <gtest/gtest.h>

#include <thread>

#include "control/tower_list.h"
#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace kethra::control {
namespace {

using testing::file_text;
using testing::HostSandbox;
using testing::OpenedAssistant;

class Settings : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  RunContext& context = assistant.context();
  std::string ini = context.settings_file();

  std::string item(const char* section, const char* key) { return platform::read_ini_item(ini, section, key); }
  void write_by_hand(const std::string& text) { ASSERT_TRUE(platform::write_file(ini, text)); }
};

// The items go into the file in the order they are saved, each key appended
// to its section, so the whole file shows that order.
TEST_F(Settings, SaveWritesEveryItemInItsOrder) {
  window.set_checked("选择框_登陆", true);
  window.set_checked("单选框_逐鹿台", true);
  window.set_checked("选择框_市集", true);
  window.set_text("编辑框3", "33");
  window.set_text("编辑框_25", "7");
  window.set_checked("单选框_顺序", true);
  window.set_selection("组合框1", 0);
  window.set_checked("单选框1", true);
  window.set_checked("单选框4", true);
  window.listview_append_row(ui::kTowerList, {"1", "2", "3", "", "9"});
  SaveSettings(context);

  std::string grid;
  for (int slot = 1; slot <= 4; ++slot) {
    for (int rank = 1; rank <= 5; ++rank) {
      const std::string digits = std::to_string(slot) + std::to_string(rank);
      grid += digits + "=" + window.text("编辑框_" + digits) + "\r\n";
    }
  }
  EXPECT_NE(grid.find("25=7\r\n"), std::string::npos);
  EXPECT_EQ(file_text(ini),
            "[基本]\r\n自动登陆=真\r\n自动任务=假\r\n通天塔=假\r\n组队=假\r\n逐鹿台=真\r\n即时战斗=假\r\n"
            "刷图=假\r\n关闭窗口=假\r\n"
            "[任务]\r\n主城=假\r\n市集=真\r\n招贤馆=假\r\n熔炼炉=假\r\n校练场=假\r\n逐鹿台=假\r\n"
            "[角色]\r\n1=\r\n2=\r\n3=33\r\n4=\r\n" +
                grid +
                "[通天塔]\r\n顺序=真\r\n"
                "[游戏]\r\n侠胆=0\r\n药=真\r\n补刀=真\r\n");
  EXPECT_EQ(file_text(context.tower_file()), "1,2,3,,9\r\n");
  EXPECT_FALSE(platform::file_exists(ini + ".saving"));
}

// Every settings control set away from its first state, one save: each
// lands in its own item.
TEST_F(Settings, EachControlFeedsItsItem) {
  struct Fed {
    const char* section;
    const char* key;
    const char* value;
  };
  for (const char* box : {"选择框_登陆", "选择框_任务", "选择框_关闭窗口", "选择框_主城", "选择框_市集", "选择框_招贤馆",
                          "选择框_熔炼炉", "选择框_校练场", "选择框_逐鹿台1", "单选框_刷图", "单选框_逆序", "单选框1",
                          "单选框4"}) {
    window.set_checked(box, true);
  }
  window.set_text("编辑框1", "h1");
  window.set_text("编辑框2", "h2");
  window.set_text("编辑框3", "h3");
  window.set_text("编辑框4", "h4");
  window.set_text("编辑框6", "f6");
  window.set_text("编辑框_11", "c11");
  window.set_text("编辑框_15", "c15");
  window.set_text("编辑框_23", "c23");
  window.set_text("编辑框_41", "c41");
  window.set_text("编辑框_45", "c45");
  window.set_selection("组合框1", 3);
  SaveSettings(context);

  const Fed items[] = {
      {"基本", "自动登陆", "真"}, {"基本", "自动任务", "真"}, {"基本", "关闭窗口", "真"},
      {"基本", "通天塔", "假"},   {"基本", "组队", "假"},     {"基本", "逐鹿台", "假"},
      {"基本", "即时战斗", "假"}, {"基本", "刷图", "真"},     {"任务", "主城", "真"},
      {"任务", "市集", "真"},     {"任务", "招贤馆", "真"},   {"任务", "熔炼炉", "真"},
      {"任务", "校练场", "真"},   {"任务", "逐鹿台", "真"},   {"角色", "1", "h1"},
      {"角色", "2", "h2"},        {"角色", "3", "h3"},        {"角色", "4", "h4"},
      {"角色", "11", "c11"},      {"角色", "15", "c15"},      {"角色", "23", "c23"},
      {"角色", "41", "c41"},      {"角色", "45", "c45"},      {"角色", "12", "11"},
      {"通天塔", "顺序", "假"},   {"游戏", "侠胆", "3"},      {"游戏", "药", "真"},
      {"游戏", "补刀", "真"},
  };
  for (const Fed& fed : items) EXPECT_EQ(item(fed.section, fed.key), fed.value) << fed.section << "/" << fed.key;
  // The floor box feeds no item.
  EXPECT_EQ(file_text(ini).find("f6"), std::string::npos);
}

struct FlagItemCase {
  const char* name;
  const char* file;
  SettingsFlag flag;
};

class SettingsFlags : public Settings, public ::testing::WithParamInterface<FlagItemCase> {};

// One item "真" at a time: exactly its flag is set.
TEST_P(SettingsFlags, EachItemSetsItsFlagOnly) {
  write_by_hand(GetParam().file);
  LoadSettings(context);
  for (SettingsFlag flag : {AutoLogin, CloseWindow, DailyTasks, TaskMainCity, TaskMarket, TaskRecruitHall,
                            TaskFurnace, TaskTrainingGround, TaskArena}) {
    EXPECT_EQ(context.settings.flag(flag), flag == GetParam().flag) << flag;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Items, SettingsFlags,
    ::testing::Values(FlagItemCase{"AutoLogin", "[基本]\r\n自动登陆=真\r\n", AutoLogin},
                      FlagItemCase{"CloseWindow", "[基本]\r\n关闭窗口=真\r\n", CloseWindow},
                      FlagItemCase{"DailyTasks", "[基本]\r\n自动任务=真\r\n", DailyTasks},
                      FlagItemCase{"MainCity", "[任务]\r\n主城=真\r\n", TaskMainCity},
                      FlagItemCase{"Market", "[任务]\r\n市集=真\r\n", TaskMarket},
                      FlagItemCase{"RecruitHall", "[任务]\r\n招贤馆=真\r\n", TaskRecruitHall},
                      FlagItemCase{"Furnace", "[任务]\r\n熔炼炉=真\r\n", TaskFurnace},
                      FlagItemCase{"TrainingGround", "[任务]\r\n校练场=真\r\n", TaskTrainingGround},
                      FlagItemCase{"Arena", "[任务]\r\n逐鹿台=真\r\n", TaskArena},
                      // The mode 逐鹿台 under 基本 is not the city task.
                      FlagItemCase{"ModeArenaIsNoTask", "[基本]\r\n逐鹿台=真\r\n", ModeArena}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, SaveKeepsItemsItDoesNotWrite) {
  write_by_hand("[通天塔]\r\n塔层=4\r\n[角色]\r\n10=21\r\n");
  platform::write_file(context.tower_file(), "1,2,3,4,5\r\n");
  SaveSettings(context);
  EXPECT_EQ(item("通天塔", "塔层"), "4");
  EXPECT_EQ(item("角色", "10"), "21");
  // The empty list leaves a file of zero bytes.
  EXPECT_TRUE(platform::file_exists(context.tower_file()));
  EXPECT_EQ(file_text(context.tower_file()), "");
}

TEST_F(Settings, RoundTripGivesTheRunSettings) {
  window.set_checked("单选框_即时战斗", true);
  window.set_checked("单选框_逆序", true);
  window.set_checked("单选框1", true);
  window.set_selection("组合框1", 12);
  window.listview_append_row(ui::kTowerList, {"10", "11", "12", "13", "5"});
  window.listview_append_row(ui::kTowerList, {"14", "15", "16", "", "6"});
  SaveSettings(context);
  LoadSettings(context);

  const RunSettings& s = context.settings;
  EXPECT_TRUE(s.flag(ModeInstantBattle));
  EXPECT_FALSE(s.flag(ModeTower) || s.flag(ModeTeam) || s.flag(ModeArena) || s.flag(ModeGrinding));
  EXPECT_FALSE(s.tower_in_order);
  EXPECT_TRUE(s.heal_others);
  EXPECT_FALSE(s.use_finishing_blow);
  EXPECT_EQ(s.xiadan_threshold, 12);
  EXPECT_EQ(s.backup_heroes[2], (std::array<int, 5>{16, 17, 17, 19, 20}));
  ASSERT_EQ(s.tower_tasks.size(), 2u);
  EXPECT_EQ(s.tower_tasks[1], (TowerTask{{14, 15, 16, 0}, 6}));

  // A second start with the same list gives a table of the same length.
  SaveSettings(context);
  LoadSettings(context);
  EXPECT_EQ(context.settings.tower_tasks.size(), 2u);
}

struct ModeFileCase {
  const char* name;
  const char* basic_items;
  SettingsFlag expected;
};

class SettingsModes : public Settings, public ::testing::WithParamInterface<ModeFileCase> {};

TEST_P(SettingsModes, FirstTrueModeWins) {
  write_by_hand(std::string("[基本]\r\n") + GetParam().basic_items);
  context.settings.flags[ModeGrinding] = true;  // from an earlier run
  LoadSettings(context);
  for (SettingsFlag mode : {ModeTower, ModeTeam, ModeArena, ModeInstantBattle, ModeGrinding}) {
    EXPECT_EQ(context.settings.flag(mode), mode == GetParam().expected) << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(
    HandEdited, SettingsModes,
    ::testing::Values(
        ModeFileCase{"TowerBeforeArena", "逐鹿台=真\r\n通天塔=真\r\n", ModeTower},
        ModeFileCase{"TeamBeforeGrinding", "刷图=真\r\n组队=真\r\n", ModeTeam},
        ModeFileCase{"OnlyInstantBattle", "即时战斗=真\r\n通天塔=假\r\n", ModeInstantBattle},
        // No mode true: the modes keep what the earlier run had.
        ModeFileCase{"NoneTrueKeepsTheEarlierMode", "通天塔=1\r\n组队=true\r\n", ModeGrinding}),
    [](const auto& info) { return std::string(info.param.name); });

struct XiadanCase {
  const char* name;
  const char* file;
  int expected;
};

class SettingsXiadan : public Settings, public ::testing::WithParamInterface<XiadanCase> {};

TEST_P(SettingsXiadan, Threshold) {
  write_by_hand(GetParam().file);
  LoadSettings(context);
  EXPECT_EQ(context.settings.xiadan_threshold, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, SettingsXiadan,
                         ::testing::Values(XiadanCase{"Missing", "[游戏]\r\n药=真\r\n", 5},
                                           XiadanCase{"Empty", "[游戏]\r\n侠胆=\r\n", 5},
                                           XiadanCase{"ZeroIsK", "[游戏]\r\n侠胆=0\r\n", 0},
                                           XiadanCase{"Seven", "[游戏]\r\n侠胆=7\r\n", 7},
                                           XiadanCase{"NoFile", "", 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, CandidateWithoutANumberFallsBackToItsBox) {
  write_by_hand("[角色]\r\n11=0\r\n12=abc\r\n13=31\r\n");
  window.set_text("编辑框_11", "44");
  window.set_text("编辑框_12", "x");
  LoadSettings(context);
  EXPECT_EQ(context.settings.backup_heroes[0], (std::array<int, 5>{44, 0, 31, 13, 14}));
}

TEST_F(Settings, SaveInterruptedBeforeTheFileIsReplacedLeavesTheOldFile) {
  write_by_hand("[基本]\r\n通天塔=真\r\n");
  platform::write_file(context.tower_file(), "1,2,3,4,5\r\n");
  const std::string old_ini = file_text(ini);
  window.set_checked("单选框_刷图", true);
  platform::set_before_rename_hook([](const std::string&, const std::string& target) {
    if (target.ends_with("peizhi.ini") || target.ends_with("通天塔任务.txt")) throw std::runtime_error("killed");
  });
  EXPECT_THROW(SaveSettings(context), std::runtime_error);
  platform::set_before_rename_hook({});
  EXPECT_EQ(file_text(ini), old_ini);
  EXPECT_EQ(file_text(context.tower_file()), "1,2,3,4,5\r\n");
  EXPECT_FALSE(platform::file_exists(ini + ".saving"));

  SaveSettings(context);
  EXPECT_EQ(item("基本", "刷图"), "真");
  EXPECT_EQ(item("基本", "通天塔"), "假");
}

}  // namespace
}  // namespace kethra::control

namespace kethra::control {
namespace {

TEST_F(Settings, CommaTypedIntoABoxBecomesAFieldAndTheSixthIsLost) {
  window.listview_append_row(ui::kTowerList, {"1,2", "3", "4", "5", "6"});
  SaveSettings(context);
  EXPECT_EQ(testing::file_text(context.tower_file()), "1,2,3,4,5,6\r\n");
  window.listview_clear(ui::kTowerList);
  load_tower_list(context);
  window.process_pending();
  ASSERT_EQ(window.listview_item_count(ui::kTowerList), 1);
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(window.listview_get_text(ui::kTowerList, 0, column), std::to_string(column + 1));
  }
}

TEST_F(Settings, ListLoaderNeverWritesOverARowTheUserAddsMeanwhile) {
  std::string file;
  for (int i = 0; i < 200; ++i) file += "1,2,3,4," + std::to_string(100 + i) + "\r\n";
  ASSERT_TRUE(platform::write_file(context.tower_file(), file));
  window.set_text("编辑框1", "7");
  window.set_text("编辑框2", "8");
  window.set_text("编辑框3", "9");
  window.set_text("编辑框6", "5");
  std::thread loader([&] { load_tower_list(context); });
  for (int i = 0; i < 200; ++i) window.click("按钮_添加");
  loader.join();
  window.process_pending();

  ASSERT_EQ(window.listview_item_count(ui::kTowerList), 400);
  int typed = 0;
  for (int row = 0; row < 400; ++row) {
    const std::string first = window.listview_get_text(ui::kTowerList, row, 0);
    const std::string floor = window.listview_get_text(ui::kTowerList, row, 4);
    if (first == "7") {
      ++typed;
      EXPECT_EQ(floor, "5") << row;
      EXPECT_EQ(window.listview_get_text(ui::kTowerList, row, 2), "9") << row;
    } else {
      EXPECT_EQ(first, "1") << row;
      EXPECT_EQ(window.listview_get_text(ui::kTowerList, row, 3), "4") << row;
      EXPECT_GE(platform::to_integer(floor), 100) << row;
    }
  }
  EXPECT_EQ(typed, 200);
}

}  // namespace
}  // namespace kethra::control
