// The Window as handlers and the user meet it: events through the event
// table, the user's actions, writes from other threads posted to the window
// thread, the life cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "control/ui/window.h"
#include "platform/message_box.h"
#include "platform/processes.h"

namespace kethra::control::ui {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window.open(Presentation::Headless)); }
  // Records the handlers that ran, in order.
  void record(const char* handler) {
    window.on(handler, [this, handler](const EventArgs& args) {
      ran.push_back(handler);
      last_args = args;
    });
  }
  Window window;
  std::vector<std::string> ran;
  EventArgs last_args;
};

TEST(WindowLifeCycle, CreatedOnOpenFirstActivatedOnceClosingOnce) {
  Window window;
  std::vector<std::string> ran;
  for (const char* handler : {"OnWindowCreated", "OnWindowFirstActivated", "OnWindowClosing"})
    window.on(handler, [&ran, handler](const EventArgs&) { ran.push_back(handler); });
  window.activate();  // before the window stands: nothing
  ASSERT_TRUE(window.open(Presentation::Headless));
  EXPECT_FALSE(window.open(Presentation::Headless));
  window.activate();
  window.activate();
  EXPECT_TRUE(window.is_open());
  window.close();
  window.close();
  EXPECT_FALSE(window.is_open());
  EXPECT_EQ(ran, (std::vector<std::string>{"OnWindowCreated", "OnWindowFirstActivated", "OnWindowClosing"}));
  EXPECT_EQ(window.run(), 0);  // returns at once for a closed window
}

TEST_F(WindowTest, ADisabledControlTakesNoAction) {
  record("StartStopToggle");
  record("BindGameWindow");
  EXPECT_FALSE(window.click("按钮_启动"));  // not before a binding enables it
  EXPECT_FALSE(window.click("按钮_打开游戏"));
  EXPECT_FALSE(window.click("选择框_主城"));
  EXPECT_FALSE(window.click("选择框_任务"));  // so the city boxes are never enabled by the user
  EXPECT_FALSE(window.click("单选框_组队"));
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(window.checked("选择框_主城"));
  EXPECT_FALSE(window.checked("单选框_组队"));
  window.set_disabled("按钮_启动", false);
  EXPECT_TRUE(window.click("按钮_启动"));
  EXPECT_EQ(ran, (std::vector<std::string>{"StartStopToggle"}));
}

TEST_F(WindowTest, ClicksChangeTheModelBeforeTheHandlerRuns) {
  bool seen_checked = false;
  window.set_disabled("选择框_任务", false);
  window.on("OnDailyTasksClicked", [&](const EventArgs&) { seen_checked = window.checked("选择框_任务"); });
  EXPECT_TRUE(window.click("选择框_任务"));
  EXPECT_TRUE(seen_checked);
  EXPECT_TRUE(window.click("选择框_任务"));  // a check box toggles
  EXPECT_FALSE(seen_checked);

  // A click on a radio button checks it even when it was checked already.
  bool tower_checked = false;
  window.on("OnModeTowerClicked", [&](const EventArgs&) { tower_checked = window.checked("单选框_通天塔"); });
  EXPECT_TRUE(window.click("单选框_通天塔"));
  EXPECT_TRUE(tower_checked);
  // Controls without an action.
  EXPECT_FALSE(window.click("标签14"));
  EXPECT_FALSE(window.click("编辑框1"));
}

TEST_F(WindowTest, KeysRowsItemsPagesAndTyping) {
  record("OnFloorBoxKeyDown");
  record("OnTowerRowSelected");
  EXPECT_TRUE(window.press_key("编辑框6", 13, 2));
  EXPECT_EQ(last_args.key_code, 13);
  EXPECT_EQ(last_args.modifiers, 2);

  window.listview_append_row("超级列表框1", {"1", "2", "3", "4", "5"});
  EXPECT_FALSE(window.select_row("超级列表框1", 1));  // no such row
  EXPECT_TRUE(window.select_row("超级列表框1", 0));
  EXPECT_EQ(window.listview_current_row("超级列表框1"), 0);
  EXPECT_EQ(ran, (std::vector<std::string>{"OnFloorBoxKeyDown", "OnTowerRowSelected"}));

  EXPECT_TRUE(window.choose_item("组合框1", 0));
  EXPECT_EQ(window.selection("组合框1"), 0);
  EXPECT_FALSE(window.choose_item("组合框1", 13));
  EXPECT_EQ(window.selection("组合框1"), 0);

  EXPECT_TRUE(window.select_page(kPageSettings));
  EXPECT_FALSE(window.select_page(kPageCount));
  EXPECT_EQ(window.current_page(), kPageSettings);

  EXPECT_TRUE(window.type_text("编辑框6", "25"));
  EXPECT_EQ(window.text("编辑框6"), "25");
  EXPECT_FALSE(window.type_text("按钮_添加", "x"));
  EXPECT_FALSE(window.type_text("编辑框_动作记录", "x"));  // read-only for the user
  EXPECT_EQ(window.text("编辑框_动作记录"), "");
  EXPECT_EQ(window.caption("按钮_添加"), "添加");
}

// The list view reports a row that becomes selected, nothing else: clicking
// the row that is already current, or beside the rows, raises no event.
TEST_F(WindowTest, RowSelectedOnlyWhenARowBecomesSelected) {
  int raised = 0;
  window.on("OnTowerRowSelected", [&](const EventArgs&) { ++raised; });
  for (int r = 0; r < 3; ++r) window.listview_append_row("超级列表框1", {std::to_string(r)});
  struct Step {
    int row;
    int raised_after;
    int current_after;
  };
  const Step steps[] = {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {-1, 2, -1}, {2, 3, 2}, {0, 4, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.row);
    EXPECT_TRUE(window.select_row("超级列表框1", step.row));
    EXPECT_EQ(raised, step.raised_after);
    EXPECT_EQ(window.listview_current_row("超级列表框1"), step.current_after);
  }
  // A row made current by the program is not selected by the user.
  window.listview_set_current_row("超级列表框1", 1);
  EXPECT_EQ(raised, 4);
}

TEST_F(WindowTest, ModeButtonsSwitchOnlyTheOrderButtonsUsability) {
  register_mode_handler(window, "单选框_通天塔", true);
  for (const char* mode : {"单选框_组队", "单选框_逐鹿台", "单选框_即时战斗", "单选框_刷图"}) {
    register_mode_handler(window, mode, false);
  }
  window.set_checked("单选框_逆序", true);
  struct Case {
    const char* mode;
    bool order_disabled;
  };
  // 组队 is never enabled by the window; its handler is raised directly.
  const Case cases[] = {{"单选框_刷图", true}, {"单选框_通天塔", false}, {"单选框_逐鹿台", true},
                        {"单选框_通天塔", false}, {"单选框_即时战斗", true}, {"单选框_组队", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    if (window.disabled(c.mode)) {
      EXPECT_TRUE(window.raise(c.mode, EventKind::Clicked));
    } else {
      EXPECT_TRUE(window.click(c.mode));
    }
    EXPECT_EQ(window.disabled("单选框_顺序"), c.order_disabled);
    EXPECT_EQ(window.disabled("单选框_逆序"), c.order_disabled);
    // Which order is chosen survives the greying.
    EXPECT_TRUE(window.checked("单选框_逆序"));
    EXPECT_FALSE(window.checked("单选框_顺序"));
  }
}

TEST_F(WindowTest, WritesFromAnotherThreadWaitForTheWindowThreadInOrder) {
  std::thread worker([this] {
    window.set_text("标签_提示", "挂机中...");
    window.edit_append_text("编辑框_动作记录", "======进入战斗======\r\n");
    window.edit_append_text("编辑框_动作记录", "出牌——【杀】\r\n");
    window.set_caption("按钮_启动", "停止");
    window.show_control_tip("单选框3", "选择此项，不使用补刀技能！");
    EXPECT_EQ(window.listview_insert_item("超级列表框1"), -1);  // index unknown off the window thread
  });
  worker.join();  // the worker never waited for the window thread
  EXPECT_EQ(window.text("标签_提示"), "");
  EXPECT_EQ(window.text("编辑框_动作记录"), "");
  window.process_pending();
  EXPECT_EQ(window.text("标签_提示"), "挂机中...");
  EXPECT_EQ(window.text("编辑框_动作记录"), "======进入战斗======\r\n出牌——【杀】\r\n");
  EXPECT_EQ(window.caption("按钮_启动"), "停止");
  EXPECT_EQ(window.control_tip("单选框3"), "选择此项，不使用补刀技能！");
  EXPECT_EQ(window.listview_item_count("超级列表框1"), 1);
}

TEST_F(WindowTest, ALoadedRowNeverOverwritesARowTheUserAdds) {
  std::thread loader([this] { window.listview_append_row("超级列表框1", {"10", "11", "12", "13", "7"}); });
  loader.join();
  // The user adds a row the usual way, before the loader's row lands.
  const int row = window.listview_insert_item("超级列表框1");
  for (int c = 0; c < 5; ++c) window.listview_set_text("超级列表框1", row, c, std::to_string(c));
  window.process_pending();
  ASSERT_EQ(window.listview_item_count("超级列表框1"), 2);
  EXPECT_EQ(window.listview_get_text("超级列表框1", 0, 4), "4");
  EXPECT_EQ(window.listview_get_text("超级列表框1", 1, 0), "10");
  EXPECT_EQ(window.listview_get_text("超级列表框1", 1, 4), "7");
}

TEST_F(WindowTest, RunServesWorkersUntilOneClosesTheWindow) {
  std::atomic<bool> closing_on_window_thread = false;
  window.on("OnWindowClosing", [&](const EventArgs&) { closing_on_window_thread = window.is_window_thread(); });
  constexpr int kWorkers = 4;
  constexpr int kLines = 500;
  std::atomic<int> finished = 0;
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      for (int i = 0; i < kLines; ++i) window.edit_append_text("编辑框_动作记录", std::string(1, char('a' + w)));
      if (++finished == kWorkers) {
        window.close();
        window.set_text("标签_提示", "too late");  // after the close: dropped
      }
    });
  }
  EXPECT_EQ(window.run(), 0);
  for (std::thread& worker : workers) worker.join();
  EXPECT_TRUE(closing_on_window_thread);
  const std::string log = window.text("编辑框_动作记录");
  for (int w = 0; w < kWorkers; ++w) EXPECT_EQ(std::count(log.begin(), log.end(), char('a' + w)), kLines);
  EXPECT_EQ(window.text("标签_提示"), "");
  EXPECT_FALSE(window.is_open());
}

TEST_F(WindowTest, HandlersRaisedOffTheWindowThreadRunOnIt) {
  std::thread::id ran_on;
  window.on("ClearActionLog", [&](const EventArgs&) { ran_on = std::this_thread::get_id(); });
  std::thread other([this] { EXPECT_TRUE(window.raise("按钮_清空记录", EventKind::Clicked)); });
  other.join();
  EXPECT_EQ(ran_on, std::thread::id());
  window.process_pending();
  EXPECT_EQ(ran_on, std::this_thread::get_id());
  EXPECT_FALSE(window.raise("按钮_删除", EventKind::Clicked));  // nothing registered
}

TEST_F(WindowTest, AnAnswererTakesTheBoxesInsteadOfTheUser) {
  std::vector<std::string> shown;
  window.answer_message_boxes([&](const std::string& text, const std::string& caption, unsigned flags) {
    shown.push_back(text + "|" + caption + "|" + std::to_string(flags));
    return platform::kIdNo;
  });
  EXPECT_EQ(window.message_box("角色序号未填写完整或层数未填写！"), platform::kIdNo);
  EXPECT_EQ(window.message_box("未设置通天塔塔层！", "提示", platform::kMbYesNo), platform::kIdNo);
  EXPECT_EQ(shown, (std::vector<std::string>{"角色序号未填写完整或层数未填写！|" + std::string(kWindowTitle) + "|0",
                                             "未设置通天塔塔层！|提示|4"}));
}

TEST_F(WindowTest, UnknownControlNamesAreRefused) {
  EXPECT_THROW(window.text("按钮_不存在"), std::out_of_range);
  EXPECT_THROW(window.set_text("", "x"), std::out_of_range);
  EXPECT_THROW(window.click("Button1"), std::out_of_range);
}

// A pumping wait on the window thread (the platform's process_events) lets a
// worker's writes land, as the message loop would.
TEST_F(WindowTest, ThePlatformsEventPumpRunsPostedWrites) {
  std::thread worker([this] { window.set_text("标签_提示", "挂机中..."); });
  worker.join();
  std::thread other_pump([] { platform::process_events(); });  // not the window thread: nothing
  other_pump.join();
  EXPECT_EQ(window.text("标签_提示"), "");
  platform::process_events();
  EXPECT_EQ(window.text("标签_提示"), "挂机中...");
}

#if !defined(_WIN32)

TEST_F(WindowTest, MessageBoxesGoThroughThePlatformWithTheWindowsCaption) {
  platform::host_reset_message_boxes();
  platform::host_push_message_box_answer(platform::kIdCancel);
  EXPECT_EQ(window.message_box("角色序号未填写完整或层数未填写！"), platform::kIdCancel);
  const auto boxes = platform::host_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "角色序号未填写完整或层数未填写！");
  EXPECT_EQ(boxes[0].caption, kWindowTitle);
  platform::host_reset_message_boxes();
}
#endif

}  // namespace
}  // namespace kethra::control::ui
