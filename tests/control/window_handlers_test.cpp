/*
 * Drives the main window's handlers on the host: boxes are filled, buttons and keys are raised,
 * and the tower list, action log, check boxes and recorded message boxes are read back. All tests
 * share one fixture class, which opens an assistant inside a sandbox. GoogleTest builds it anew
 * for each test, so the counts of rows and message boxes start from zero.
 */
#include "control/window_handlers.h"

#include <gtest/gtest.h>

#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/message_box.h"

namespace kethra::control {
namespace {

using testing::HostSandbox;
using testing::OpenedAssistant;

constexpr const char* kMissingEntryText = "角色序号未填写完整或层数未填写！";

class WindowHandlers : public ::testing::Test {
 protected:
  // The order of these members matters: the sandbox is built first and destroyed last, so the
  // assistant opens and closes within its drive C and virtual clock. `window` refers into
  // `assistant` and has to follow it.
  HostSandbox sandbox;
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();

  // The floor goes into 编辑框6; the heroes take boxes 1 to 4.
  void fill(const char* hero1, const char* hero2, const char* hero3, const char* hero4, const char* floor) {
    window.set_text("编辑框1", hero1);
    window.set_text("编辑框2", hero2);
    window.set_text("编辑框3", hero3);
    window.set_text("编辑框4", hero4);
    window.set_text("编辑框6", floor);
  }
  // Columns 0 to 3 are the heroes and 4 the floor, the order of fill's arguments, so a row
  // compares directly with the texts typed.
  std::vector<std::string> row(int index) {
    std::vector<std::string> cells;
    for (int column = 0; column < 5; ++column) cells.push_back(window.listview_get_text(ui::kTowerList, index, column));
    return cells;
  }
  int rows() { return window.listview_item_count(ui::kTowerList); }
  // Counts from the sandbox's reset at the start of the test, not from the last click.
  int boxes_shown() { return static_cast<int>(platform::host_message_boxes().size()); }
};

// `boxes` follows the argument order of fill; `added` selects which half of the test body runs.
struct EntryCase {
  const char* name;
  const char* boxes[5];
  bool added;
};

// WithParamInterface adds just the parameter, because WindowHandlers already brings the
// ::testing::Test base; TestWithParam would bring a second one.
class TowerEntry : public WindowHandlers, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(TowerEntry, AddButton) {
  const auto& b = GetParam().boxes;
  fill(b[0], b[1], b[2], b[3], b[4]);
  ASSERT_TRUE(window.click("按钮_添加"));
  if (GetParam().added) {
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(row(0), (std::vector<std::string>{b[0], b[1], b[2], b[3], b[4]}));
    EXPECT_EQ(boxes_shown(), 0);
  } else {
    EXPECT_EQ(rows(), 0);
    // Has to stop the test on a mismatch, since the next line indexes the first box.
    ASSERT_EQ(boxes_shown(), 1);
    EXPECT_EQ(platform::host_message_boxes()[0].text, kMissingEntryText);
  }
  EXPECT_EQ(window.text("编辑框6"), b[4]);  // the button leaves the boxes as they are
}

// The handler looks for empty text, not for numbers: "a" to "e" make a row, and of the heroes the
// fourth may be left out.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TowerEntry,
    ::testing::Values(EntryCase{"AllFilled", {"1", "2", "3", "4", "9"}, true},
                      EntryCase{"FourthHeroMayBeEmpty", {"1", "2", "3", "", "9"}, true},
                      EntryCase{"TextIsTakenAsTyped", {"a", "b", "c", "d", "e"}, true},
                      EntryCase{"FirstHeroMissing", {"", "2", "3", "4", "9"}, false},
                      EntryCase{"ThirdHeroMissing", {"1", "2", "", "4", "9"}, false},
                      EntryCase{"FloorMissing", {"1", "2", "3", "4", ""}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowHandlers, EnterInTheFloorBoxAddsAndEmptiesItEvenWhenRefused) {
  fill("1", "", "3", "4", "9");
  ASSERT_TRUE(window.press_key("编辑框6", kEnterKey));
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(boxes_shown(), 1);
  EXPECT_EQ(window.text("编辑框6"), "");

  // The floor has to be typed again, because the refused Enter emptied its box.
  fill("1", "2", "3", "4", "9");
  ASSERT_TRUE(window.press_key("编辑框6", kEnterKey));
  ASSERT_TRUE(window.press_key("编辑框6", 'A'));  // any other key is left alone
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(window.text("编辑框6"), "");
  EXPECT_EQ(window.text("编辑框1"), "1");
}

TEST_F(WindowHandlers, SameValuesTwiceGiveTwoRows) {
  fill("1", "2", "3", "4", "9");
  window.click("按钮_添加");
  window.click("按钮_添加");
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(row(0), row(1));
}

TEST_F(WindowHandlers, SelectDeleteAndClearRows) {
  for (const char* floor : {"5", "6", "7"}) {
    fill("1", "2", "3", "", floor);
    window.click("按钮_添加");
  }
  // Overwrites the boxes first, so that the values checked below must come from the selected row.
  // The "x" has to give way to that row's empty fourth cell.
  fill("", "", "", "x", "");
  ASSERT_TRUE(window.select_row(ui::kTowerList, 1));
  EXPECT_EQ(window.text("编辑框4"), "");
  EXPECT_EQ(window.text("编辑框6"), "6");
  EXPECT_EQ(window.text("编辑框1"), "1");

  window.click("按钮_删除");
  // Removing index 1 (floor 6) moves floor 7 up from index 2 to 1.
  ASSERT_EQ(rows(), 2);
  EXPECT_EQ(row(1)[4], "7");

  window.listview_set_current_row(ui::kTowerList, -1);
  window.click("按钮_删除");  // no row current: nothing goes
  EXPECT_EQ(rows(), 2);

  window.click("按钮_清空塔层");
  EXPECT_EQ(rows(), 0);
  window.click("按钮_清空塔层");
  EXPECT_EQ(rows(), 0);
}

TEST_F(WindowHandlers, ClearActionLogEmptiesItAndLaterLinesAppend) {
  window.edit_append_text(ui::kActionLog, "一\r\n");
  window.click("按钮_清空记录");
  EXPECT_EQ(window.text(ui::kActionLog), "");
  window.click("按钮_清空记录");
  EXPECT_EQ(window.text(ui::kActionLog), "");
  window.edit_append_text(ui::kActionLog, "二\r\n");
  EXPECT_EQ(window.text(ui::kActionLog), "二\r\n");
}

// 选择框_任务 stays disabled in the window, so its handler is raised directly.
TEST_F(WindowHandlers, DailyCheckGovernsTheSixCityBoxes) {
  const char* const city_boxes[] = {"选择框_主城",   "选择框_市集",   "选择框_招贤馆",
                                    "选择框_熔炼炉", "选择框_校练场", "选择框_逐鹿台1"};
  // The state is set before the event is raised, so the handler runs with the new one. The lambda
  // must return void for ASSERT_TRUE to compile.
  const auto tick_daily = [&](bool on) {
    window.set_checked("选择框_任务", on);
    ASSERT_TRUE(window.raise("选择框_任务", ui::EventKind::Clicked));
  };
  tick_daily(true);
  for (const char* box : city_boxes) EXPECT_FALSE(window.disabled(box)) << box;
  // Ticks two of the boxes, so that switching the daily check off has something to clear.
  window.click("选择框_主城");
  window.click("选择框_逐鹿台1");
  EXPECT_TRUE(window.checked("选择框_主城"));

  tick_daily(false);
  for (const char* box : city_boxes) {
    EXPECT_TRUE(window.disabled(box)) << box;
    EXPECT_FALSE(window.checked(box)) << box;
  }

  tick_daily(true);  // enabled again, still unchecked
  for (const char* box : city_boxes) {
    EXPECT_FALSE(window.disabled(box)) << box;
    EXPECT_FALSE(window.checked(box)) << box;
  }
}

}  // namespace
}  // namespace kethra::control
