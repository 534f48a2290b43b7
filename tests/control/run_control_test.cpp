#include "control/run_control.h"

#include <gtest/gtest.h>

#include <thread>

#include "bridge/automation_wrapper.h"
#include "control/binding.h"
#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"

namespace kethra::control {
namespace {

using testing::FakeGame;
using testing::file_text;
using testing::HostSandbox;
using testing::OpenedAssistant;

TEST(RunStart, StartCannotBeClickedBeforeABinding) {
  HostSandbox sandbox;
  OpenedAssistant assistant;
  EXPECT_TRUE(assistant.window().disabled(ui::kStartButton));
  EXPECT_FALSE(assistant.window().click(ui::kStartButton));
}

class RunControl : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  FakeGame game;
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  RunContext& context = assistant.context();

  void SetUp() override {
    ASSERT_TRUE(window.click(ui::kOpenGameButton));
    ASSERT_EQ(window.text(ui::kStatusLabel), kBoundText);
  }
  std::string log() { return window.text(ui::kActionLog); }
  bool log_has(const std::string& text) {
    return assistant.pump_until([&] { return log().find(text) != std::string::npos; });
  }
  bool worker_ends() {
    return assistant.pump_until([&] { return !context.worker.running(); });
  }
  void press_start() { ASSERT_TRUE(window.click(ui::kStartButton)); }
  void add_tower_row() { window.listview_append_row(ui::kTowerList, {"10", "11", "12", "", "3"}); }
  std::string ini(const char* section, const char* key) {
    return platform::read_ini_item(context.settings_file(), section, key);
  }
};

TEST_F(RunControl, TowerModeWithoutTasksIsRefused) {
  press_start();
  ASSERT_EQ(platform::host_message_boxes().size(), 1u);
  EXPECT_EQ(platform::host_message_boxes()[0].text, kNoTowerTasksText);
  EXPECT_EQ(window.current_page(), ui::kPageTower);
  EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);
  EXPECT_EQ(window.text(ui::kStatusLabel), kRunningText);
  EXPECT_FALSE(context.running.load());
  EXPECT_FALSE(context.worker.joinable());
}

struct ModeCase {
  const char* radio_button;
  const char* key;
  const char* log_line;
};

class RunModes : public RunControl, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RunModes, StartReachesTheModeStepAndStopEndsTheRun) {
  add_tower_row();
  window.click(GetParam().radio_button);
  press_start();
  EXPECT_EQ(window.caption(ui::kStartButton), kStopCaption);
  EXPECT_EQ(window.text(ui::kStatusLabel), kRunningText);
  ASSERT_TRUE(log_has(GetParam().log_line));
  EXPECT_EQ(ini("基本", GetParam().key), "真");
  EXPECT_EQ(file_text(context.tower_file()), "10,11,12,,3\r\n");
  for (const char* unpacked : {"1.zip", "1.txt", "2.txt", "3.txt", "图片\\通天塔\\开始挑战1.bmp"}) {
    EXPECT_TRUE(platform::file_exists(context.resource_folder + unpacked)) << unpacked;
  }

  context.tower_row = 3;
  press_start();
  EXPECT_EQ(window.text(ui::kStatusLabel), kIdleText);
  EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);
  EXPECT_FALSE(context.running.load());
  EXPECT_TRUE(worker_ends());
  EXPECT_EQ(ini("通天塔", "塔层"), "3");
}

INSTANTIATE_TEST_SUITE_P(Modes, RunModes,
                         ::testing::Values(ModeCase{"单选框_通天塔", "通天塔", "【通天塔】"},
                                           ModeCase{"单选框_逐鹿台", "逐鹿台", "【逐鹿台】"},
                                           ModeCase{"单选框_刷图", "刷图", "【刷图】"},
                                           ModeCase{"单选框_即时战斗", "即时战斗", "【即时战斗】"}),
                         [](const auto& info) { return std::string(info.param.key) == "通天塔"  ? std::string("Tower")
                                                       : std::string(info.param.key) == "逐鹿台" ? std::string("Arena")
                                                       : std::string(info.param.key) == "刷图"   ? std::string("Grinding")
                                                                                                 : std::string("InstantBattle"); });

TEST_F(RunControl, InstantBattleRunEndsByItselfAndTheCaptionStays) {
  window.click("单选框_即时战斗");
  const std::int64_t start = sandbox.clock->now_ms();
  press_start();
  ASSERT_TRUE(worker_ends());
  EXPECT_EQ(testing::occurrences(log(), "【即时战斗】"), 1);
  EXPECT_GE(sandbox.clock->now_ms() - start, 1000 + kRunEndPauseMs);
  // Dictionaries 0, 1, 2 are the unpacked 1.txt, 2.txt, 3.txt (one glyph a
  // line, two tabs a glyph), and 0 is the current one.
  bridge::AutomationWrapper& automation = *context.automation;
  EXPECT_EQ(automation.GetNowDict(), 0);
  for (int index = 0; index < 3; ++index) {
    const std::string dictionary = file_text(context.resource_folder + std::to_string(index + 1) + ".txt");
    EXPECT_EQ(automation.GetDictCount(index), testing::occurrences(dictionary, "\t") / 2) << index;
  }
  EXPECT_EQ(window.caption(ui::kStartButton), kStopCaption);
  EXPECT_TRUE(context.running.load());
  press_start();
  EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);

  // The next run unpacks the resource pack again, into the same folder.
  ASSERT_TRUE(platform::remove_file(context.resource_folder + "1.txt"));
  press_start();
  ASSERT_TRUE(worker_ends());
  EXPECT_TRUE(platform::file_exists(context.resource_folder + "1.txt"));
  EXPECT_EQ(testing::occurrences(log(), "【即时战斗】"), 2);
}

TEST_F(RunControl, FailedBindingEndsTheWorkerWithItsMessage) {
  platform::host_close_window(game.window);
  window.click(ui::kOpenGameButton);
  ASSERT_EQ(window.text(ui::kStatusLabel), kBindRefusedText);
  add_tower_row();
  press_start();
  ASSERT_TRUE(worker_ends());
  ASSERT_EQ(platform::host_message_boxes().size(), 1u);
  EXPECT_EQ(platform::host_message_boxes()[0].text, std::string(kBindingFailedMessage) + "\r\n" + kContactText);
  EXPECT_FALSE(platform::file_exists(context.settings_file()));
  EXPECT_EQ(window.caption(ui::kStartButton), kStopCaption);
  EXPECT_TRUE(context.running.load());
}

// The worker's waits are counted on the virtual clock; the stop token is set
// at the chosen one, as the stop button would set it there.
class StopAtWait : public RunControl, public ::testing::WithParamInterface<int> {};

TEST_P(StopAtWait, FilesStayWholeTheWorkerEndsAndTheNextStartWorks) {
  add_tower_row();
  const std::thread::id window_thread = std::this_thread::get_id();
  std::atomic<int> worker_waits{0};
  const int stop_at = GetParam();
  const int observer = sandbox.clock->add_observer([&](std::int64_t) {
    if (std::this_thread::get_id() == window_thread) return;
    if (++worker_waits == stop_at) context.worker.request_stop();
  });
  press_start();
  ASSERT_TRUE(worker_ends());
  sandbox.clock->remove_observer(observer);
  EXPECT_EQ(worker_waits.load(), stop_at);
  context.tower_row = 2;
  press_start();  // 停止
  EXPECT_EQ(ini("通天塔", "塔层"), "2");
  EXPECT_EQ(ini("基本", "通天塔"), "真");
  EXPECT_EQ(file_text(context.tower_file()), "10,11,12,,3\r\n");

  window.edit_append_text(ui::kActionLog, "");
  window.click("按钮_清空记录");
  press_start();
  EXPECT_TRUE(log_has("【通天塔】"));
  press_start();
  EXPECT_TRUE(worker_ends());
}

INSTANTIATE_TEST_SUITE_P(Waits, StopAtWait, ::testing::Values(1, 2, 3));

TEST_F(RunControl, StopWhileTheSettingsAreSavedLeavesWholeFiles) {
  add_tower_row();
  platform::write_file(context.tower_file(), "1,2,3,4,5\r\n");
  platform::set_before_rename_hook([&](const std::string&, const std::string& target) {
    if (target.ends_with("通天塔任务.txt")) context.worker.request_stop();
  });
  press_start();
  ASSERT_TRUE(worker_ends());
  platform::set_before_rename_hook({});
  press_start();
  EXPECT_EQ(file_text(context.tower_file()), "10,11,12,,3\r\n");
  EXPECT_EQ(ini("基本", "通天塔"), "真");
  EXPECT_EQ(log().find("【通天塔】"), std::string::npos);
}

}  // namespace
}  // namespace kethra::control

namespace kethra::control {
namespace {

TEST(RunCityTasksOrder, LoginThenCityTasksThenTheModeThenTheFinalWait) {
  testing::HostSandbox sandbox;
  testing::OpenedAssistant assistant;
  RunContext& context = assistant.context();
  RunSettings& settings = context.settings;
  settings.flags[AutoLogin] = true;
  settings.flags[DailyTasks] = true;
  settings.flags[ModeInstantBattle] = true;
  settings.flags[ModeGrinding] = true;  // a later mode slot: the first set one decides
  play::Session session = context.make_session({});
  const std::int64_t start = sandbox.clock->now_ms();
  RunCityTasks(context, session);
  const std::string log = assistant.window().text(ui::kActionLog);
  const std::size_t login = log.find("【登陆】");
  const std::size_t city = log.find("【日常任务】");
  const std::size_t battle = log.find("【即时战斗】");
  ASSERT_NE(login, std::string::npos);
  EXPECT_LT(login, city);
  EXPECT_LT(city, battle);
  EXPECT_NE(battle, std::string::npos);
  EXPECT_EQ(log.find("【刷图】"), std::string::npos);
  EXPECT_EQ(sandbox.clock->now_ms() - start, 3 * 1000 + kRunEndPauseMs);
}

TEST(RunCityTasksOrder, NoModeAndNoTasksOnlyWaits) {
  testing::HostSandbox sandbox;
  testing::OpenedAssistant assistant;
  play::Session session = assistant.context().make_session({});
  const std::int64_t start = sandbox.clock->now_ms();
  RunCityTasks(assistant.context(), session);
  EXPECT_EQ(assistant.window().text(ui::kActionLog), "");
  EXPECT_EQ(sandbox.clock->now_ms() - start, kRunEndPauseMs);
}

}  // namespace
}  // namespace kethra::control
