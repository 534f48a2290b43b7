// The 是否 prompts row by row against the practice game: the scenario line
// that stages the question, the clicks the game saw while it was answered,
// and the action-log lines the answer wrote.
#include <gtest/gtest.h>

#include "battle/yes_no_prompts.h"
#include "battle_table_support_a.h"
#include "battle_test_support.h"
#include "sim/game.h"
#include "platform/text.h"
#include "tests/practice/game_time.h"

namespace kethra::battle {
namespace {

using testing::expect_clicks;
using testing::kNoLine;
using testing::kSeatFoundLine;
using testing::kSeatMissingLine;
using testing::kYesLine;
using testing::LoopTable;
using testing::utf8;

constexpr const char* kYesClick = "(600,490) button.yes";
constexpr const char* kNoClick = "(690,490) button.no";

// Two enemies (seats 3 and 8) and a friend (seat 11) unless a row says else.
constexpr const char* kTable = "seat 3 enemy 3\nseat 8 enemy 3\nseat 11 friend 3\n";

struct QuestionRow {
  const char* name;
  const char* prompt;                  // staged at once as a yes/no question
  const char* setup;                   // further scenario lines
  bool finishing_blow;                 // the 补刀 setting
  std::vector<std::string> clicks;     // from the question to our turn
  std::vector<std::string> log;        // after the question's own line
  std::vector<std::string> screenshots;
};

class YesNoPrompt : public ::testing::TestWithParam<QuestionRow> {};

TEST_P(YesNoPrompt, IsAnsweredByItsRow) {
  const QuestionRow& row = GetParam();
  play::RunSettings settings;
  settings.use_finishing_blow = row.finishing_blow;
  // A row that sets seats of its own replaces the default table.
  const bool own_seats = std::string(row.setup).find("seat ") != std::string::npos;
  LoopTable table(std::string(own_seats ? "" : kTable) + row.setup + "delay prompt_timeout 5000\nat 0 prompt yesno " +
                          row.prompt + "\nat 6000 win\n",
                      settings);
  table.play_battle();
  expect_clicks(table.clicks_between(row.prompt, "请出牌..."), row.clicks);
  EXPECT_EQ(utf8(table.log_lines_after(row.prompt)), utf8(row.log));
  EXPECT_EQ(utf8(table.screenshots()), utf8(row.screenshots));
}

const QuestionRow kQuestionRows[] = {
    {"AcceptedTrigger", "是否发动霸王弓", "", false, {kYesClick}, {kYesLine}, {}},
    {"EveryAcceptedTriggerByName", "是否发动盘龙棍", "", false, {kYesClick}, {kYesLine}, {}},
    {"FirstTriggerOfTheTableWins", "是否发动诀别霸王弓", "", false, {kYesClick}, {kYesLine}, {}},
    {"FinishingBlowOn", "是否发动补刀", "", true, {kYesClick}, {kYesLine}, {}},
    {"FinishingBlowOff", "是否发动补刀", "", false, {kNoClick}, {kNoLine}, {}},
    // 补刀 comes before 龙鳞刀 in the table.
    {"FinishingBlowBeforeDragonScale", "是否发动龙鳞刀补刀", "", true, {kYesClick}, {kYesLine}, {}},
    {"DragonScaleDeclined", "是否发动龙鳞刀", "", false, {kNoClick}, {kNoLine}, {}},
    {"DrunkWithSha", "是否发动醉酒", "hand 杀/黑桃7\n", false, {kYesClick}, {kYesLine}, {}},
    {"DrunkWithoutSha", "是否发动醉酒", "hand 闪/红桃2\n", false, {kNoClick}, {kNoLine}, {}},
    {"HammerGivesTwoCards",
     "是否发动博浪锤",
     "hand 闪/红桃2 药/方片3 杀/黑桃4\n",
     false,
     // The game takes the two cards once they are raised: the 是 button is
     // gone, so nothing is declined.
     {kYesClick, "(220,570) card 1", "(315,570) card 2"},
     {kYesLine, " 未找到【是】按钮！\r\n"},
     {}},
    {"DoorGodChoosesAFriend",
     "是否发动门神",
     "",
     false,
     {kYesClick, "(25,195) seat 11", "(600,490) button.confirm"},
     {kYesLine, kSeatFoundLine, kYesLine},
     {}},
    {"UprisingWithTwoEnemies",
     "是否发动起义",
     "",
     false,
     {kYesClick, "(641,45) seat 3", "(233,45) seat 8", "(600,490) button.confirm"},
     {kYesLine, kSeatFoundLine, kYesLine},
     {}},
    {"UprisingWithOneEnemyIsDeclinedAfterTheSeat",
     "是否发动起义",
     "seat 4 enemy 3\nseat 11 friend 3\n",
     false,
     {kYesClick, "(586,45) seat 4", "(690,490) button.cancel"},
     {kYesLine, kSeatFoundLine, kNoLine},
     {}},
    {"SinkingFishChoosesAnEnemy",
     "是否发动沉鱼",
     "",
     false,
     {kYesClick, "(641,45) seat 3", "(600,490) button.confirm"},
     {kYesLine, kSeatFoundLine, kYesLine},
     {}},
    // No mark to choose: the seat search undoes the click, and nothing is
    // confirmed (沉鱼 is declined).
    {"DoorGodWithoutAFriendConfirmsNothing", "是否发动门神", "seat 3 enemy 3\nseat 8 enemy 3\n", false,
     {kYesClick, "(600,490)"}, {kYesLine, kSeatMissingLine}, {}},
    {"SinkingFishWithoutAnEnemyIsDeclined", "是否发动沉鱼", "seat 11 friend 3\n", false,
     {kYesClick, "(600,490)", "(690,490) button.cancel"}, {kYesLine, kSeatMissingLine, kNoLine}, {}},
    // Aimed at no player: the aimed-card answers give nothing.
    {"DetectiveGoesToTheAimedCardAnswers", "是否发动神探", "", false, {}, {}, {}},
    // Aimed at a player: answered as that aimed card is (a 决斗 at an enemy is
    // let through; at ourselves it is met with 无懈可击).
    {"DetectiveAgainstADuelAtAnEnemy", "是否发动神探，为敌方受到的决斗使用无懈可击", "", false, {kNoClick}, {kNoLine}, {}},
    {"DetectiveAgainstADuelAtUs", "是否发动神探，为自己受到的决斗使用无懈可击", "", false, {kYesClick}, {kYesLine}, {}},
    {"FarewellGetsNoAnswer", "是否发动诀别", "", false, {}, {}, {}},
    {"WiseEyeGetsNoAnswer", "是否发动慧眼", "", false, {}, {}, {}},
    {"UnknownTriggerIsSaved", "是否发动决斗", "", false, {}, {}, {"是否发动决斗_01.bmp"}},
    {"AimedCardGoesToTheAimedCardAnswers", "是否为自己受到的决斗使用无懈可击", "", false, {kYesClick}, {kYesLine}, {}},
    {"RevengeAccepted", "是否对敌方发动复仇", "", false, {kYesClick}, {kYesLine}, {}},
    {"PoisonKillAccepted", "是否对敌方使用鸩杀", "", false, {kYesClick}, {kYesLine}, {}},
    {"OtherQuestionTowardsAPlayerIsLeft", "是否对敌方使用药", "", false, {}, {}, {}},
    {"OtherQuestionIsLeftWithoutScreenshot", "是否继续", "", false, {}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Rows, YesNoPrompt, ::testing::ValuesIn(kQuestionRows),
                         [](const auto& info) { return std::string(info.param.name); });

// After 是 to 门神 the game needs a moment before it marks the friends: the
// seat is looked for 300 ms after the yes button's own pause.
TEST(YesNoPrompts, DoorGodLooksForTheFriendAfterItsPause) {
  testing::ScenarioTable table(std::string(kTable) + "at 500 prompt yesno 是否发动门神\n");
  ASSERT_TRUE(table.wait_for_prompt("是否发动门神"));
  BattlePass pass;
  pass.prompt = "是否发动门神";
  AnswerYesNoPrompt(table.session(), pass);
  std::int64_t yes_at = -1;
  std::int64_t seat_at = -1;
  for (const sim::Entry& entry : table.game().transcript()) {
    if (entry.kind != sim::EntryKind::click) continue;
    if (entry.text.find("button.yes") != std::string::npos && yes_at < 0) yes_at = entry.time_ms;
    if (entry.text.find("seat 11") != std::string::npos) seat_at = entry.time_ms;
  }
  ASSERT_GE(yes_at, 0) << table.transcript();
  ASSERT_GE(seat_at, 0) << table.transcript();
  EXPECT_TRUE(kethra::testing::GapOfPauses(seat_at - yes_at, 500 + 300));
}

}  // namespace
}  // namespace kethra::battle
