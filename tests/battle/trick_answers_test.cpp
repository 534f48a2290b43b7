// Answering a trick card aimed at a player, row by row of the answer table:
// the practice game stages the card, the routine answers the prompt it shows,
// and the game's transcript and the action log tell what was done.
#include "battle/trick_answers.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/buttons.h"
#include "battle_test_support.h"
#include "platform/text.h"

namespace kethra::battle {
namespace {

using testing::ScenarioTable;

constexpr const char* kYes = "【确定】【是】";
constexpr const char* kNo = "【取消】【否】";
constexpr const char* kGroupConfirm = "群【确定】";
constexpr const char* kGroupCancel = " 群【取消】";

struct TrickCase {
  const char* what;
  std::string table;                 // statements; the question shows from 2000 ms on
  const char* clicked;               // the element the game reports clicked, "" for no click
  std::vector<std::string> log;      // action-log lines, without "\r\n"
};

std::string aim(const char* card, const char* target) {
  return std::string("at 2000 aim 3 ") + card + " " + target + "\n";
}
std::string question(const char* text) { return std::string("at 2000 prompt yesno ") + text + "\n"; }

const char* kShaInHand = "hand 杀/黑桃5 闪/黑桃3\n";
const char* kShanInHand = "hand 闪/黑桃3 药/红桃4\n";
const char* kNothingInHand = "hand 药/红桃4 药/方片4\n";

const std::vector<TrickCase>& trick_cases() {
  static const std::vector<TrickCase> cases = {
      // 1 画地为牢
      {"画地为牢 自己", aim("画地为牢", "自己"), "button.yes", {kYes}},
      {"画地为牢 友方", aim("画地为牢", "友方"), "button.yes", {kYes}},
      {"画地为牢 敌方", aim("画地为牢", "敌方"), "button.no", {kNo}},
      // 2 决斗
      {"决斗 自己", aim("决斗", "自己"), "button.yes", {kYes}},
      {"决斗 友方", aim("决斗", "友方"), "button.yes", {"是否为友方受到的决斗？", kYes}},
      {"决斗 敌方", aim("决斗", "敌方"), "button.no", {kNo}},
      // 3 无中生有: not looked for when aimed at ourselves
      {"无中生有 自己", aim("无中生有", "自己"), "", {}},
      {"无中生有 友方", aim("无中生有", "友方"), "button.no", {kNo}},
      {"无中生有 敌方", aim("无中生有", "敌方"), "button.yes", {kYes}},
      // 4 to 6
      {"探囊取物 自己", aim("探囊取物", "自己"), "button.yes", {kYes}},
      {"探囊取物 友方", aim("探囊取物", "友方"), "button.yes", {kYes}},
      {"探囊取物 敌方", aim("探囊取物", "敌方"), "button.no", {kNo}},
      {"釜底抽薪 自己", aim("釜底抽薪", "自己"), "button.yes", {kYes}},
      {"釜底抽薪 友方", aim("釜底抽薪", "友方"), "button.yes", {kYes}},
      {"釜底抽薪 敌方", aim("釜底抽薪", "敌方"), "button.no", {kNo}},
      {"借刀杀人 自己", aim("借刀杀人", "自己"), "button.yes", {kYes}},
      {"借刀杀人 友方", aim("借刀杀人", "友方"), "button.yes", {kYes}},
      {"借刀杀人 敌方", aim("借刀杀人", "敌方"), "button.no", {kNo}},
      // 7, 8 the group cards that help: cancel for an ally, confirm for an enemy
      {"五谷丰登 自己", aim("五谷丰登", "自己"), "", {}},
      {"五谷丰登 友方", aim("五谷丰登", "友方"), "button.group_cancel", {kGroupCancel}},
      {"五谷丰登 敌方", aim("五谷丰登", "敌方"), "button.group_confirm", {kGroupConfirm}},
      {"休养生息 自己", aim("休养生息", "自己"), "", {}},
      {"休养生息 友方", aim("休养生息", "友方"), "button.group_cancel", {kGroupCancel}},
      {"休养生息 敌方", aim("休养生息", "敌方"), "button.group_confirm", {kGroupConfirm}},
      // 9 烽火狼烟: at ourselves by whether a 杀 answers it
      {"烽火狼烟 自己 with a 杀", kShaInHand + aim("烽火狼烟", "自己"), "button.group_cancel", {kGroupCancel}},
      {"烽火狼烟 自己 without a 杀", kShanInHand + aim("烽火狼烟", "自己"), "button.group_confirm",
       {kGroupConfirm}},
      {"烽火狼烟 友方", aim("烽火狼烟", "友方"), "button.group_confirm", {kGroupConfirm}},
      {"烽火狼烟 敌方", aim("烽火狼烟", "敌方"), "button.group_cancel", {kGroupCancel}},
      // 10 万箭齐发: at ourselves by the 玉如意 mark or a 闪
      {"万箭齐发 自己 with a 闪", kShanInHand + aim("万箭齐发", "自己"), "button.group_cancel", {kGroupCancel}},
      {"万箭齐发 自己 without mark or 闪", kNothingInHand + aim("万箭齐发", "自己"), "button.group_confirm",
       {kGroupConfirm}},
      {"万箭齐发 友方", aim("万箭齐发", "友方"), "button.group_confirm", {kGroupConfirm}},
      {"万箭齐发 敌方", aim("万箭齐发", "敌方"), "button.group_cancel", {kGroupCancel}},
      // 11 a 无懈可击 answered with another
      {"无懈可击 自己", question("是否为自己的无懈可击使用无懈可击"), "button.no", {kNo}},
      {"无懈可击 友方", question("是否为友方的无懈可击使用无懈可击"), "button.no", {kNo}},
      {"无懈可击 敌方", question("是否为敌方的无懈可击使用无懈可击"), "button.yes", {kYes}},
      // Columns and rows in their order.
      {"自己 before 敌方", question("是否为自己受到的敌方画地为牢使用无懈可击"), "button.yes", {kYes}},
      {"友方 before 敌方", question("是否为友方受到敌方的画地为牢使用无懈可击"), "button.yes", {kYes}},
      {"决斗 before 无懈可击使用无懈可击", question("是否为敌方的决斗无懈可击使用无懈可击"), "button.no", {kNo}},
      {"no target named", question("是否为他人受到的决斗使用无懈可击"), "", {}},
      {"no card of the table", question("是否为自己受到的火攻使用无懈可击"), "", {}},
  };
  return cases;
}

TEST(TrickAnswers, EveryRowOfTheAnswerTable) {
  for (const TrickCase& c : trick_cases()) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.table);
    table.wait_until(2100);
    const std::string prompt = table.game().battle_view().prompt;
    ASSERT_TRUE(prompt.starts_with("是否为")) << platform::gbk_to_utf8(prompt);
    table.mark();
    AnswerTrickPrompt(table.session(), prompt);
    const std::vector<std::string> clicks = table.clicks();
    if (*c.clicked == '\0') {
      EXPECT_TRUE(clicks.empty()) << table.transcript();
      EXPECT_TRUE(table.answers().empty()) << table.transcript();
    } else {
      ASSERT_EQ(clicks.size(), 1u) << table.transcript();
      EXPECT_NE(clicks[0].find(c.clicked), std::string::npos) << table.transcript();
      EXPECT_EQ(table.answers().size(), 1u) << table.transcript();
    }
    EXPECT_EQ(table.log_lines(), c.log);
  }
}

// 玉如意 among our equipment answers 万箭齐发 before the hand is looked at.
TEST(TrickAnswers, RuyiMarkAnswersArrowsWithoutSearchingTheHand) {
  ScenarioTable table("hand 玉如意/红桃Q 闪/黑桃3\nat 9000 aim 3 万箭齐发 自己\n");
  ASSERT_TRUE(table.wait_for_prompt("请出牌..."));
  table.game().click(220, 570, table.now());  // raise 玉如意
  ASSERT_TRUE(ClickPlayButton(table.session()));
  table.wait_until(9100);
  table.mark();
  AnswerTrickPrompt(table.session(), table.game().battle_view().prompt);
  ASSERT_EQ(table.clicks().size(), 1u) << table.transcript();
  EXPECT_NE(table.clicks()[0].find("button.group_cancel"), std::string::npos);
  const std::string searches = [&] {
    std::string text;
    const auto all = table.game().transcript();
    for (const auto& e : all)
      if (e.kind == sim::EntryKind::search) text += e.text + "\n";
    return text;
  }();
  EXPECT_NE(searches.find("玉如意"), std::string::npos);
  EXPECT_EQ(searches.find("闪1"), std::string::npos) << platform::gbk_to_utf8(searches);
}

TEST(TrickAnswers, EmptyPromptGetsNoAnswer) {
  ScenarioTable table(aim("决斗", "自己"));
  table.wait_until(2100);
  table.mark();
  AnswerTrickPrompt(table.session(), "");
  EXPECT_TRUE(table.clicks().empty());
  EXPECT_EQ(table.log(), "");
}

}  // namespace
}  // namespace kethra::battle
