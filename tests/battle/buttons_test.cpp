// The answer buttons and the dialog points against the practice game: what
// the game saw clicked, what the action log says, and the time it took.
#include "battle/buttons.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle_test_support.h"
#include "platform/text.h"

namespace kethra::battle {
namespace {

using testing::ScenarioTable;

struct ButtonCase {
  const char* what;
  std::function<bool(play::Session&, int)> press;
  const char* staging;  // statements that show the button from 2000 ms on
  const char* clicked;  // the element the game reports clicked
  const char* found_line;
  const char* missing_line;
};

const ButtonCase kButtons[] = {
    {"confirm", ClickConfirmButton, "at 2000 prompt confirm 你需要对自己使用药", "button.confirm", " 【确定】\r\n",
     " 未找到【确定】按钮！\r\n"},
    {"yes", ClickYesButton, "at 2000 prompt yesno 是否发动霸王弓", "button.yes", " 【是】\r\n",
     " 未找到【是】按钮！\r\n"},
    {"group confirm", ClickGroupConfirmButton, "at 2000 aim 3 五谷丰登 敌方", "button.group_confirm",
     "群【确定】\r\n", " 未找到【确定】按钮！\r\n"},
    {"group cancel", ClickGroupCancelButton, "at 2000 aim 3 五谷丰登 友方", "button.group_cancel",
     " 群【取消】\r\n", " 未找到【取消】按钮！\r\n"},
};

TEST(BattleButtons, ClickingFormClicksTheFirstHitOnceLogsAndWaits) {
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.staging);
    table.wait_until(2100);
    table.mark();
    EXPECT_TRUE(c.press(table.session(), 0));
    ASSERT_EQ(table.clicks().size(), 1u) << table.transcript();
    EXPECT_NE(table.clicks()[0].find(c.clicked), std::string::npos) << table.transcript();
    EXPECT_EQ(table.log(), c.found_line);
    EXPECT_EQ(table.waited(), 600 + 500);  // the click's pauses, then the button's
  }
}

TEST(BattleButtons, FindOnlyFormLooksLogsAndWaitsWithoutAClick) {
  for (const ButtonCase& c : kButtons) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.staging);
    table.wait_until(2100);
    table.mark();
    EXPECT_TRUE(c.press(table.session(), 1));
    EXPECT_TRUE(table.clicks().empty()) << table.transcript();
    EXPECT_TRUE(table.answers().empty()) << table.transcript();
    EXPECT_EQ(table.log(), c.found_line);
    EXPECT_EQ(table.waited(), 500);
  }
}

TEST(BattleButtons, MissingButtonIsLoggedAndReportedWithoutTheButtonsWait) {
  for (const ButtonCase& c : kButtons) {
    for (int find_only : {0, 1}) {
      SCOPED_TRACE(std::string(c.what) + (find_only ? " find-only" : " clicking"));
      ScenarioTable table(c.staging);
      table.wait_until(1500);  // our play phase: none of these buttons shows
      table.mark();
      EXPECT_FALSE(c.press(table.session(), find_only));
      EXPECT_TRUE(table.clicks().empty()) << table.transcript();
      EXPECT_EQ(table.log(), c.missing_line);
      EXPECT_EQ(table.waited(), find_only ? 0 : 300);  // only the search's own miss pause
    }
  }
}

// 出牌 shows once a card without a target is raised in our play phase; 弃牌
// once the play phase ends with more cards than hit points.
TEST(BattleButtons, PlayAndDiscardButtons) {
  {
    ScenarioTable table("hand 无中生有/红桃3 杀/黑桃5\n");
    ASSERT_TRUE(table.wait_for_prompt("请出牌..."));
    EXPECT_FALSE(ClickPlayButton(table.session()));
    table.game().click(220, 570, table.now());  // raises 无中生有
    table.mark();
    EXPECT_TRUE(ClickPlayButton(table.session()));
    ASSERT_EQ(table.clicks().size(), 1u);
    EXPECT_NE(table.clicks()[0].find("button.play"), std::string::npos) << table.transcript();
    EXPECT_EQ(table.log(), " 【出牌】\r\n");
  }
  {
    ScenarioTable table("hp 1\nhand 杀/黑桃5 闪/红桃3 闪/红桃4\n");
    ASSERT_TRUE(table.wait_for_prompt("请出牌..."));
    table.game().click(690, 490, table.now());  // 取消 ends the play phase
    ASSERT_TRUE(table.wait_for_prompt("请弃置2张手牌"));
    table.game().click(220, 570, table.now());
    table.game().click(315, 570, table.now());
    table.mark();
    EXPECT_TRUE(ClickDiscardButton(table.session()));
    EXPECT_NE(table.transcript().find("discarded"), std::string::npos) << table.transcript();
    EXPECT_EQ(table.log(), " 【弃牌】\r\n");
    table.mark();
    EXPECT_FALSE(ClickDiscardButton(table.session()));
    EXPECT_EQ(table.log(), " 未找到【弃牌】按钮！\r\n");
  }
}

TEST(BattleButtons, DialogAnswerClicksItsPointWithoutLooking) {
  const struct {
    int answer;
    const char* point;
    const char* line;
  } cases[] = {
      {1, "(600,490)", "【确定】【是】\r\n"},
      {0, "(690,490)", "【取消】【否】\r\n"},
      {2, "(690,490)", "【取消】【否】\r\n"},
      {-1, "(690,490)", "【取消】【否】\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ScenarioTable table("at 2000 prompt yesno 是否发动霸王弓");
    table.wait_until(2100);
    table.mark();
    AnswerDialog(table.session(), c.answer);
    ASSERT_EQ(table.clicks().size(), 1u) << table.transcript();
    EXPECT_TRUE(table.clicks()[0].starts_with(c.point)) << table.transcript();
    EXPECT_EQ(table.answers().size(), 1u) << table.transcript();
    EXPECT_EQ(table.log(), c.line);
    EXPECT_EQ(table.waited(), 500);
  }
}

}  // namespace
}  // namespace kethra::battle

namespace kethra::battle {
namespace {

// Both variants on screen: the component reports two hits; only the first is
// clicked, once.
TEST(BattleButtons, OnlyTheFirstOfSeveralHitsIsClicked) {
  testing::ScriptedComponent table;
  table.pictures = [](const std::string&) { return std::string("0,585,482|1,600,484"); };
  EXPECT_TRUE(ClickConfirmButton(table.session()));
  std::vector<std::string> input;
  for (const std::string& call : table.calls())
    if (!call.starts_with("find")) input.push_back(call);
  EXPECT_EQ(input, (std::vector<std::string>{"move 585,482", "click"}));
  EXPECT_EQ(table.log(), " 【确定】\r\n");
}

}  // namespace
}  // namespace kethra::battle
