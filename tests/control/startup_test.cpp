#include "control/startup.h"

#include <gtest/gtest.h>

#include "control/program.h"
#include "control/settings.h"
#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/random.h"

namespace kethra::control {
namespace {

using testing::file_text;
using testing::HostSandbox;
using testing::OpenedAssistant;

// A handler name misspelt in the event table or at registration would leave
// its event without effect and without a word.
TEST(Startup, EveryEventOfTheTableHasItsHandler) {
  HostSandbox sandbox;
  Program program;
  for (const ui::EventBinding& binding : ui::event_bindings()) {
    EXPECT_TRUE(program.window().has_handler(binding.handler)) << binding.handler;
  }
}

TEST(Startup, PreparesFoldersTablesAndTheWindow) {
  HostSandbox sandbox;
  OpenedAssistant assistant;
  const RunContext& context = assistant.context();
  ui::Window& window = assistant.window();

  EXPECT_EQ(context.resource_folder, "C:\\temp\\");
  EXPECT_EQ(context.settings_folder, "C:\\kethra\\");
  EXPECT_EQ(context.screenshot_folder, "C:\\desktop\\截图\\");
  EXPECT_TRUE(platform::directory_exists(context.screenshot_folder));

  EXPECT_EQ(window.text(ui::kStatusLabel), kInitialisedText);
  EXPECT_FALSE(window.disabled(ui::kOpenGameButton));
  EXPECT_TRUE(window.disabled(ui::kStartButton));
  const std::pair<const char*, const char*> hints[] = {
      {"单选框_通天塔", "选择此项，请确保当前在【城内】或【开始挑战】画面中！"},
      {"单选框_刷图", "选择此项，请确保当前在【地图】画面中！并选中要刷的首个人物！"},
      {"单选框_逐鹿台", "选择此项，请确保当前在【城内】或【开始匹配】画面中！"},
      {"单选框_即时战斗", "选择此项，请确保当前在【战斗】画面中！"},
      {"单选框4", "选择此项，使用补刀技能，也可能对友方或自己！不建议使用！"},
      {"单选框3", "选择此项，不使用补刀技能！"},
      {"单选框_组队", ""},
  };
  for (const auto& [control, hint] : hints) EXPECT_EQ(window.control_tip(control), hint) << control;
  for (const char* box : {"编辑框1", "编辑框2", "编辑框3", "编辑框4"}) EXPECT_EQ(window.text(box), "");
  EXPECT_EQ(window.listview_item_count(ui::kTowerList), 0);
}

TEST(Startup, RestoresTheTowerBoxesAndTheTaskList) {
  HostSandbox sandbox;
  ASSERT_TRUE(platform::write_file("C:\\kethra\\peizhi.ini", "[角色]\r\n10=21\r\n20=22\r\n40=24\r\n1=99\r\n"));
  ASSERT_TRUE(platform::write_file("C:\\kethra\\通天塔任务.txt", "1,2,3,4,5\r\n7,8\r\n6,7,8,,9\r\n"));
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  EXPECT_EQ(window.text("编辑框1"), "21");
  EXPECT_EQ(window.text("编辑框2"), "22");
  EXPECT_EQ(window.text("编辑框3"), "");
  EXPECT_EQ(window.text("编辑框4"), "24");
  ASSERT_EQ(window.listview_item_count(ui::kTowerList), 2);
  EXPECT_EQ(window.listview_get_text(ui::kTowerList, 1, 0), "6");
  EXPECT_EQ(window.listview_get_text(ui::kTowerList, 1, 3), "");
  EXPECT_EQ(window.listview_get_text(ui::kTowerList, 1, 4), "9");
}

TEST(Startup, CurrentMillisTextIsTheSystemClockInDigits) {
  const std::string text = CurrentMillisText();
  ASSERT_GE(text.size(), 13u);
  for (char c : text) EXPECT_TRUE(c >= '0' && c <= '9') << text;
  EXPECT_GT(std::stoll(text), 1'600'000'000'000LL);
}

TEST(Startup, ClosingWithoutAnyBindingSavesTheWindow) {
  HostSandbox sandbox;
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  window.set_text("编辑框_11", "30");
  window.listview_append_row(ui::kTowerList, {"1", "2", "3", "4", "5"});
  window.close();
  EXPECT_FALSE(window.is_open());
  EXPECT_EQ(platform::read_ini_item("C:\\kethra\\peizhi.ini", "角色", "11"), "30");
  EXPECT_EQ(platform::read_ini_item("C:\\kethra\\peizhi.ini", "基本", "通天塔"), "真");
  EXPECT_EQ(file_text("C:\\kethra\\通天塔任务.txt"), "1,2,3,4,5\r\n");
}

TEST(Startup, ClosingRightAfterTheFirstActivationKeepsTheRestoredBoxesAndList) {
  HostSandbox sandbox;
  std::string rows;
  for (int i = 0; i < 300; ++i) rows += "1,2,3,," + std::to_string(i) + "\r\n";
  ASSERT_TRUE(platform::write_file("C:\\kethra\\通天塔任务.txt", rows));
  ASSERT_TRUE(platform::write_file("C:\\kethra\\peizhi.ini", "[角色]\r\n10=21\r\n40=24\r\n"));
  Program program;
  ui::Window& window = program.window();
  ASSERT_TRUE(window.open(ui::Presentation::Headless));
  window.activate();
  // Closed before the window thread ran anything the initialisation thread posted.
  window.close();
  EXPECT_EQ(file_text("C:\\kethra\\通天塔任务.txt"), rows);
  EXPECT_EQ(platform::read_ini_item("C:\\kethra\\peizhi.ini", "角色", "1"), "21");
  EXPECT_EQ(platform::read_ini_item("C:\\kethra\\peizhi.ini", "角色", "4"), "24");
}

// peizhi.ini and 通天塔任务.txt there but unreadable (no read permission, held
// open by another program, a folder in their place) through start-up, two
// runs' saves and loads, the stop's tower row and the close: both are left as
// they were, and the action log says once for each that it could not be read.
TEST(Startup, FilesThatCannotBeReadAreLeftByteForByte) {
  const std::string ini = "C:\\kethra\\peizhi.ini";
  const std::string tower = "C:\\kethra\\通天塔任务.txt";
  const std::string ini_bytes = "[角色]\r\n10=21\r\n[我的]\r\n备注=自己的\r\n[游戏]\r\n侠胆=3\r\n";
  const std::string tower_bytes = "1,2,3,4,5\r\n6,7,8,,9\r\n";
  for (const bool folders : {false, true}) {
    SCOPED_TRACE(folders ? "folders in the files' places" : "reads refused");
    HostSandbox sandbox;
    struct HookReset {
      ~HookReset() { platform::set_read_refusal_hook({}); }
    } reset;
    if (folders) {
      ASSERT_TRUE(platform::create_directory(ini));
      ASSERT_TRUE(platform::create_directory(tower));
    } else {
      ASSERT_TRUE(platform::write_file(ini, ini_bytes));
      ASSERT_TRUE(platform::write_file(tower, tower_bytes));
      platform::set_read_refusal_hook([](const std::string& path) {
        return path.ends_with("peizhi.ini") || path.ends_with("通天塔任务.txt");
      });
    }
    OpenedAssistant assistant;
    ui::Window& window = assistant.window();
    RunContext& context = assistant.context();
    EXPECT_EQ(window.listview_item_count(ui::kTowerList), 0);
    EXPECT_EQ(window.text("编辑框1"), "");
    window.listview_append_row(ui::kTowerList, {"10", "11", "12", "13", "1"});
    window.set_selection("组合框1", 8);
    for (int run = 0; run < 2; ++run) {
      SaveSettings(context);
      LoadSettings(context);
      EXPECT_TRUE(context.settings.tower_tasks.empty());
      EXPECT_EQ(context.settings.xiadan_threshold, kDefaultXiadanThreshold);
    }
    EXPECT_FALSE(write_setting(context, "通天塔", "塔层", "4"));
    window.process_pending();
    const std::string log = window.text(ui::kActionLog);
    EXPECT_EQ(testing::occurrences(log, unreadable_file_note(kSettingsFileName)), 1) << log;
    EXPECT_EQ(testing::occurrences(log, unreadable_file_note(kTowerFileName)), 1) << log;
    window.close();
    platform::set_read_refusal_hook({});
    if (folders) {
      EXPECT_TRUE(platform::directory_exists(ini));
      EXPECT_TRUE(platform::directory_exists(tower));
    } else {
      EXPECT_EQ(file_text(ini), ini_bytes);
      EXPECT_EQ(file_text(tower), tower_bytes);
    }
    EXPECT_FALSE(platform::file_exists(ini + ".saving"));
  }
}

// The task file could not be read at start-up and can be read later (the
// program holding it let go): the list never held its rows, so it does not
// replace them; the run reads them from the file.
TEST(Startup, ATaskListThatCouldNotBeReadAtStartUpIsNotReplacedLater) {
  HostSandbox sandbox;
  const std::string tower = "C:\\kethra\\通天塔任务.txt";
  const std::string tower_bytes = "1,2,3,4,5\r\n6,7,8,,9\r\n";
  ASSERT_TRUE(platform::write_file(tower, tower_bytes));
  platform::set_read_refusal_hook([](const std::string& path) { return path.ends_with("通天塔任务.txt"); });
  OpenedAssistant assistant;
  platform::set_read_refusal_hook({});
  ui::Window& window = assistant.window();
  RunContext& context = assistant.context();
  EXPECT_EQ(window.listview_item_count(ui::kTowerList), 0);
  window.listview_append_row(ui::kTowerList, {"10", "11", "12", "13", "1"});
  SaveSettings(context);
  LoadSettings(context);
  EXPECT_EQ(file_text(tower), tower_bytes);
  EXPECT_EQ(context.settings.tower_tasks,
            (std::vector<play::TowerTask>{play::TowerTask{{1, 2, 3, 4}, 5}, play::TowerTask{{6, 7, 8, 0}, 9}}));
  EXPECT_TRUE(platform::file_exists(context.settings_file())) << "peizhi.ini is saved as ever";
  window.close();
  EXPECT_EQ(file_text(tower), tower_bytes);
}

TEST(Startup, SeedIsTheLastSixDigitsOfTheMillisecondClock) {
  HostSandbox sandbox;
  const long long before = std::stoll(CurrentMillisText());
  OpenedAssistant assistant;
  const long long after = std::stoll(CurrentMillisText());
  const int drawn[3] = {platform::random_int(0, 1 << 30), platform::random_int(0, 1 << 30),
                        platform::random_int(0, 1 << 30)};
  bool matched = false;
  for (long long millis = before; millis <= after && !matched; ++millis) {
    platform::seed_random(static_cast<std::uint32_t>(millis % 1'000'000));
    matched = platform::random_int(0, 1 << 30) == drawn[0] && platform::random_int(0, 1 << 30) == drawn[1] &&
              platform::random_int(0, 1 << 30) == drawn[2];
  }
  EXPECT_TRUE(matched);
}

}  // namespace
}  // namespace kethra::control
