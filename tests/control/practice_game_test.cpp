// The assistant against the practice game in virtual time: start-up, "打开游戏"
// starting and binding the game, a run of each mode up to its mode step,
// "停止", and closing the window.
#include <gtest/gtest.h>

#include "control/binding.h"
#include "control/run_control.h"
#include "control/startup.h"
#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "sim/host/game_window.h"

namespace kethra::control {
namespace {

using testing::HostSandbox;
using testing::OpenedAssistant;

struct ModeRun {
  const char* radio_button;
  const char* key;
  const char* log_line;
};

constexpr ModeRun kModeRuns[] = {
    {"单选框_通天塔", "通天塔", "【通天塔】"},
    {"单选框_逐鹿台", "逐鹿台", "【逐鹿台】"},
    {"单选框_刷图", "刷图", "【刷图】"},
    {"单选框_即时战斗", "即时战斗", "【即时战斗】"},
};

class PracticeGame : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  void SetUp() override { sim::register_game_program(sim::Scenario{}); }
  void TearDown() override { sim::close_started_game(); }
};

TEST_F(PracticeGame, StartUpBindRunEachModeStopAndClose) {
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  RunContext& context = assistant.context();
  ASSERT_EQ(window.text(ui::kStatusLabel), kInitialisedText);
  ASSERT_EQ(sim::started_game(), nullptr);

  ASSERT_TRUE(window.click(ui::kOpenGameButton));
  sim::GameWindow* game = sim::started_game();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(window.text(ui::kStatusLabel), kBoundText);
  EXPECT_EQ(context.bound_window.load(), game->window());
  EXPECT_FALSE(window.disabled(ui::kStartButton));

  window.listview_append_row(ui::kTowerList, {"10", "11", "12", "13", "1"});
  for (const ModeRun& mode : kModeRuns) {
    SCOPED_TRACE(mode.key);
    window.click("按钮_清空记录");
    window.click(mode.radio_button);
    ASSERT_TRUE(window.click(ui::kStartButton));
    EXPECT_EQ(context.bound_window.load(), game->window());  // the run keeps the bound window
    ASSERT_TRUE(assistant.pump_until(
        [&] { return window.text(ui::kActionLog).find(mode.log_line) != std::string::npos; }));
    EXPECT_EQ(platform::read_ini_item(context.settings_file(), "基本", mode.key), "真");
    ASSERT_TRUE(window.click(ui::kStartButton));
    EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);
    EXPECT_EQ(window.text(ui::kStatusLabel), kIdleText);
    ASSERT_TRUE(assistant.pump_until([&] { return !context.worker.running(); }));
  }

  // The runs stopped at their mode steps: nothing was clicked in the game, and
  // the game saw nothing it would flag.
  for (const sim::Entry& entry : game->game().transcript()) {
    EXPECT_NE(entry.kind, sim::EntryKind::click) << entry.text;
  }
  EXPECT_TRUE(game->game().warnings().empty());

  window.set_text("编辑框_21", "40");
  window.close();
  EXPECT_EQ(platform::read_ini_item(context.settings_file(), "角色", "21"), "40");
  EXPECT_EQ(platform::read_ini_item(context.settings_file(), "通天塔", "塔层"), "0");
  EXPECT_EQ(testing::file_text(context.tower_file()), "10,11,12,13,1\r\n");
}

}  // namespace
}  // namespace kethra::control
