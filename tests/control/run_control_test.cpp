/*
 * Drives the assistant's window against a fake game and checks what the start button sets off:
 * settings saved, resources unpacked, then the chosen mode's step on a worker thread. The same
 * button starts and stops, so a second press_start() is the stop, even when the worker has already
 * ended by itself. Time is virtual and shared by both threads, which lets the tests stop the
 * worker at an exact wait. The last group calls RunCityTasks directly on the test's thread to pin
 * the order and duration of the steps.
 */
#include "control/run_control.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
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

// Members are built in this order and destroyed in reverse, so the assistant goes before the game,
// the recorded steps and the sandbox. The two references reach into the assistant and must stay
// below it.
class RunControl : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  testing::RecordedSteps steps;
  FakeGame game;
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  RunContext& context = assistant.context();

  // Binding the game is what enables the start button; without it press_start() would fail in
  // every test.
  void SetUp() override {
    ASSERT_TRUE(window.click(ui::kOpenGameButton));
    ASSERT_EQ(window.text(ui::kStatusLabel), kBoundText);
  }
  std::string log() { return window.text(ui::kActionLog); }
  bool log_has(const std::string& text) {
    // The worker runs on its own thread, so its effects are waited for by pumping the window and
    // not read once.
    return assistant.pump_until([&] { return log().find(text) != std::string::npos; });
  }
  bool called(const char* step, int times = 1) {
    return assistant.pump_until([&] { return steps.count(step) >= times; });
  }
  bool worker_ends() {
    return assistant.pump_until([&] { return !context.worker.running(); });
  }
  // A failed ASSERT in a helper leaves only the helper; the test that called it runs on.
  void press_start() { ASSERT_TRUE(window.click(ui::kStartButton)); }
  // Becomes the line "10,11,12,,3" of the tower file, where the empty fourth cell keeps its comma.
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
  EXPECT_EQ(window.text(ui::kStatusLabel), kIdleText);  // no run claimed
  EXPECT_FALSE(context.running.load());
  // No thread was ever started: a worker that had run and ended would be idle too, but still
  // joinable unless joined.
  EXPECT_FALSE(context.worker.joinable());
}

// The control's name is also the name under which the mode's step is recorded; the key is the item
// in section 基本 that holds the choice.
struct ModeCase {
  const char* radio_button;
  const char* key;
};

class RunModes : public RunControl, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(RunModes, StartReachesTheModeStepAndStopEndsTheRun) {
  // Only tower mode needs a row to start, but the tower file is expected whichever mode is chosen.
  add_tower_row();
  window.click(GetParam().radio_button);
  press_start();
  EXPECT_EQ(window.caption(ui::kStartButton), kStopCaption);
  EXPECT_EQ(window.text(ui::kStatusLabel), kRunningText);
  // The mode's step comes after saving and unpacking, so once it has been called the files below
  // can be read without further waiting.
  ASSERT_TRUE(called(GetParam().radio_button));
  EXPECT_EQ(ini("基本", GetParam().key), "真");
  EXPECT_EQ(file_text(context.tower_file()), "10,11,12,,3\r\n");
  for (const char* unpacked : {"1.zip", "1.txt", "2.txt", "3.txt", "图片\\通天塔\\开始挑战1.bmp"}) {
    EXPECT_TRUE(platform::file_exists(context.resource_folder + unpacked)) << unpacked;
  }

  // Changed while the run is on, to show that the stop stores the row reached by then and not the
  // one the run began with.
  context.tower_row = 3;
  press_start();
  EXPECT_EQ(window.text(ui::kStatusLabel), kIdleText);
  EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);
  EXPECT_FALSE(context.running.load());
  EXPECT_TRUE(worker_ends());
  EXPECT_EQ(ini("通天塔", "塔层"), "3");
}

INSTANTIATE_TEST_SUITE_P(Modes, RunModes,
                         ::testing::Values(ModeCase{"单选框_通天塔", "通天塔"}, ModeCase{"单选框_逐鹿台", "逐鹿台"},
                                           ModeCase{"单选框_刷图", "刷图"}, ModeCase{"单选框_即时战斗", "即时战斗"}),
                         [](const auto& info) { return std::string(info.param.key) == "通天塔"  ? std::string("Tower")
                                                       : std::string(info.param.key) == "逐鹿台" ? std::string("Arena")
                                                       : std::string(info.param.key) == "刷图"   ? std::string("Grinding")
                                                                                                 : std::string("InstantBattle"); });

TEST_F(RunControl, InstantBattleRunEndsByItselfAndTheCaptionStays) {
  window.click("单选框_即时战斗");
  const std::int64_t start = sandbox.clock->now_ms();
  press_start();
  ASSERT_TRUE(worker_ends());
  EXPECT_EQ(steps.calls(), std::vector<std::string>{"单选框_即时战斗"});
  // One recorded step takes 1000 ms and the closing pause follows. It is a lower bound because the
  // steps before the mode may wait as well.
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
  // The worker is gone but the window still counts as running, so this press only puts the caption
  // back. It takes one more press to start again.
  press_start();
  EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);

  // The next run unpacks the resource pack again, into the same folder.
  ASSERT_TRUE(platform::remove_file(context.resource_folder + "1.txt"));
  press_start();
  ASSERT_TRUE(worker_ends());
  EXPECT_TRUE(platform::file_exists(context.resource_folder + "1.txt"));
  EXPECT_EQ(steps.count("单选框_即时战斗"), 2);
}

TEST_F(RunControl, FailedBindingEndsTheWorkerWithItsMessage) {
  // The earlier binding left the button enabled, so closing the game and binding again gives a
  // refused binding that can still be started.
  platform::host_close_window(game.window);
  window.click(ui::kOpenGameButton);
  ASSERT_EQ(window.text(ui::kStatusLabel), kBindRefusedText);
  add_tower_row();
  press_start();
  ASSERT_TRUE(worker_ends());
  ASSERT_EQ(platform::host_message_boxes().size(), 1u);
  EXPECT_EQ(platform::host_message_boxes()[0].text, std::string(kBindingFailedMessage) + "\r\n" + kContactText);
  // The binding is checked before the settings are saved, so a failed one leaves no settings file.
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
  // The observer is called on the thread whose wait moves the clock. Waits of the window thread
  // are left out, so the count covers the worker alone.
  const int observer = sandbox.clock->add_observer([&](std::int64_t) {
    if (std::this_thread::get_id() == window_thread) return;
    if (++worker_waits == stop_at) context.worker.request_stop();
  });
  press_start();
  ASSERT_TRUE(worker_ends());
  sandbox.clock->remove_observer(observer);
  // Equality is the point: a higher count would mean that the worker began another wait after the
  // stop was requested.
  EXPECT_EQ(worker_waits.load(), stop_at);
  // The token was set behind the window's back, so the caption still offers the stop. The press
  // that follows has to save this row although no worker is left.
  context.tower_row = 2;
  press_start();  // 停止
  EXPECT_EQ(ini("通天塔", "塔层"), "2");
  EXPECT_EQ(ini("基本", "通天塔"), "真");
  EXPECT_EQ(file_text(context.tower_file()), "10,11,12,,3\r\n");

  window.edit_append_text(ui::kActionLog, "");
  window.click("按钮_清空记录");
  // The aborted run must leave nothing behind that keeps a new one from reaching its mode.
  press_start();
  EXPECT_TRUE(called("单选框_通天塔"));
  press_start();
  EXPECT_TRUE(worker_ends());
}

INSTANTIATE_TEST_SUITE_P(Waits, StopAtWait, ::testing::Values(1, 2, 3));

// The sandbox's virtual time, except that the worker's first wait of at least
// `long_ms` is held: it ends only through its stop token (or release()), and
// then only the time the test moved on has passed.
class HeldWaitClock final : public platform::Clock {
 public:
  // Has to be built on the window thread, since the constructor takes the calling thread as the
  // one whose waits are never held.
  HeldWaitClock(std::shared_ptr<platform::VirtualClock> time, std::int64_t long_ms)
      : time_(std::move(time)), long_ms_(long_ms), window_thread_(std::this_thread::get_id()) {}

  std::int64_t now_ms() override { return time_->now_ms(); }
  bool wait_ms(std::int64_t ms, std::stop_token stop) override {
    std::unique_lock lock(mutex_);
    // Once a wait has been held, holding_ stays true, so exactly one is caught and later ones pass
    // to the virtual clock, where those of the worker are counted.
    if (std::this_thread::get_id() == window_thread_ || ms < long_ms_ || holding_) {
      if (holding_ && std::this_thread::get_id() != window_thread_) ++waits_after_;
      // Released before the inner wait so that the test can go on calling the getters while the
      // worker waits.
      lock.unlock();
      return time_->wait_ms(ms, stop);
    }
    holding_ = true;
    held_from_ = time_->now_ms();
    held_ms_ = ms;
    // Returns the predicate's value, so false means that the stop token ended the wait before any
    // release().
    const bool released = changed_.wait(lock, stop, [this] { return released_; });
    lock.unlock();
    if (!released) return false;
    // Passes only the part the test has not moved on itself: held from 5000 for 2000 with the
    // clock now at 6000, this adds 1000.
    time_->advance(held_from_ + ms - time_->now_ms());
    return !stop.stop_requested();
  }

  bool holding() {
    std::lock_guard lock(mutex_);
    return holding_;
  }
  std::int64_t held_from() {
    std::lock_guard lock(mutex_);
    return held_from_;
  }
  std::int64_t held_ms() {
    std::lock_guard lock(mutex_);
    return held_ms_;
  }
  // Waits the worker began after the held one.
  int waits_after() {
    std::lock_guard lock(mutex_);
    return waits_after_;
  }
  void release() {
    // The flag is set under the lock, so a worker just about to sleep cannot miss the
    // notification.
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  std::shared_ptr<platform::VirtualClock> time_;
  const std::int64_t long_ms_;
  const std::thread::id window_thread_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  bool holding_ = false;
  bool released_ = false;
  std::int64_t held_from_ = 0;
  std::int64_t held_ms_ = 0;
  int waits_after_ = 0;
};

// The user presses 停止 while the worker is half-way through a long wait.
TEST_F(RunControl, StopPressedDuringALongWaitEndsTheWorkerThere) {
  auto clock = std::make_shared<HeldWaitClock>(sandbox.clock, 1000);
  // As a local it is also destroyed when an ASSERT returns early, and before the fixture tears the
  // assistant down.
  struct Release {
    std::shared_ptr<HeldWaitClock> clock;
    ~Release() { clock->release(); }  // a worker the stop missed must not hang the test
  } release{clock};
  // Set before the start, so that the worker's waits already go through it.
  platform::set_current_clock(clock);
  add_tower_row();
  press_start();
  ASSERT_TRUE(assistant.pump_until([&] { return clock->holding(); }));
  // Stopping half-way makes the two outcomes differ: a wait of 2000 cut short ends 1000 after it
  // began, one that ran to its end 2000 after.
  sandbox.clock->advance(clock->held_ms() / 2);
  const std::string log_at_stop = log();
  const std::vector<std::string> game_at_stop = game.screen->events();

  press_start();  // 停止
  EXPECT_EQ(window.caption(ui::kStartButton), kStartCaption);
  ASSERT_TRUE(worker_ends());
  EXPECT_EQ(sandbox.clock->now_ms(), clock->held_from() + clock->held_ms() / 2);
  EXPECT_EQ(clock->waits_after(), 0);
  EXPECT_EQ(log(), log_at_stop);
  EXPECT_EQ(game.screen->events(), game_at_stop);
}

TEST_F(RunControl, StopWhileTheSettingsAreSavedLeavesWholeFiles) {
  add_tower_row();
  // An old row that differs from the window's, so the final comparison tells a replaced file from
  // one left as it was.
  platform::write_file(context.tower_file(), "1,2,3,4,5\r\n");
  // Runs when the new content is complete but not yet under its final name, the moment when a stop
  // could leave the old file in place.
  platform::set_before_rename_hook([&](const std::string&, const std::string& target) {
    if (target.ends_with("通天塔任务.txt")) context.worker.request_stop();
  });
  press_start();
  ASSERT_TRUE(worker_ends());
  // Cleared before the stop press, which may save again, and before the test ends, because the
  // hook refers to this test's context.
  platform::set_before_rename_hook({});
  press_start();
  EXPECT_EQ(file_text(context.tower_file()), "10,11,12,,3\r\n");
  EXPECT_EQ(ini("基本", "通天塔"), "真");
  // The save was finished, but the run went no further than that.
  EXPECT_EQ(steps.count("单选框_通天塔"), 0);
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
  testing::RecordedSteps steps;
  // An empty stop token can never be triggered, so the call below runs through to its closing
  // wait.
  play::Session session = context.make_session({});
  const std::int64_t start = sandbox.clock->now_ms();
  RunCityTasks(context, session);
  EXPECT_EQ(steps.calls(), (std::vector<std::string>{"登陆", "日常任务", "单选框_即时战斗"}));
  // Login, city tasks and the one mode take 1000 ms each. The total is exact, so a second mode or
  // an extra wait would show.
  EXPECT_EQ(sandbox.clock->now_ms() - start, 3 * 1000 + kRunEndPauseMs);
}

// The task settings alone run nothing: only 自动任务 runs the city task block.
TEST(RunCityTasksOrder, TaskSettingsWithoutDailyTasksRunNoCityTask) {
  testing::HostSandbox sandbox;
  testing::OpenedAssistant assistant;
  RunSettings& settings = assistant.context().settings;
  settings.flags[TaskMainCity] = true;
  settings.flags[TaskMarket] = true;
  testing::RecordedSteps steps;
  play::Session session = assistant.context().make_session({});
  // The two task flags only choose among the city tasks; with the DailyTasks flag unset they have
  // no effect.
  RunCityTasks(assistant.context(), session);
  EXPECT_TRUE(steps.calls().empty());
}

TEST(RunCityTasksOrder, NoModeAndNoTasksOnlyWaits) {
  testing::HostSandbox sandbox;
  testing::OpenedAssistant assistant;
  testing::RecordedSteps steps;
  play::Session session = assistant.context().make_session({});
  const std::int64_t start = sandbox.clock->now_ms();
  RunCityTasks(assistant.context(), session);
  EXPECT_TRUE(steps.calls().empty());
  // With nothing chosen the closing pause is still made, and it is all the time that passes.
  EXPECT_EQ(sandbox.clock->now_ms() - start, kRunEndPauseMs);
}

}  // namespace
}  // namespace kethra::control
