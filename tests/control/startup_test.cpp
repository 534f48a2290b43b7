#include "control/startup.h"

#include <gtest/gtest.h>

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
  for (const ControlHint& hint : kStartupHints) EXPECT_EQ(window.control_tip(hint.control), hint.text);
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
