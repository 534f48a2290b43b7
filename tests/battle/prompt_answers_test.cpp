// The prompts that begin with 请, 你需要 and 本回合, and the ones no other
// routine claims, row by row against the practice game: the scenario lines
// that stage the prompt, the clicks the game saw while it was answered, and
// the action-log lines the answer wrote.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle_loop.h"
#include "battle/prompt_answers.h"
#include "battle_table_support_a.h"
#include "battle_test_support.h"
#include "platform/text.h"
#include "sim/game.h"

namespace kethra::battle {
namespace {

using testing::expect_clicks;
using testing::kNoLine;
using testing::kSeatFoundLine;
using testing::kYesLine;
using testing::LoopTable;
using testing::utf8;

constexpr const char* kTable = "seat 3 enemy 3\nseat 8 enemy 3\nseat 11 friend 3\ndelay prompt_timeout 5000\n";
constexpr const char* kConfirmed = " 【确定】\r\n";
constexpr const char* kNoConfirm = " 未找到【确定】按钮！\r\n";
constexpr const char* kConfirmClick = "(585,482) button.confirm";

struct PromptRow {
  const char* name;
  const char* prompt;  // the prompt as the game shows it
  const char* setup;   // the scenario lines that stage it
  int xiadan;          // the 侠胆 setting
  std::vector<std::string> clicks;  // from the prompt to our turn
  std::vector<std::string> log;     // after the prompt's own line
  std::vector<std::string> screenshots;
  // The prompt stays a while and is answered again in every pass.
  bool repeats = false;
};

// `block` once, or as often as `seen` holds it when it repeats.
std::vector<std::string> repeated(const std::vector<std::string>& block, const std::vector<std::string>& seen,
                                  bool repeats) {
  if (!repeats || block.empty()) return block;
  std::vector<std::string> all;
  while (all.size() < std::max(seen.size(), block.size())) all.insert(all.end(), block.begin(), block.end());
  return all;
}

class PromptAnswer : public ::testing::TestWithParam<PromptRow> {};

TEST_P(PromptAnswer, IsAnsweredByItsRow) {
  const PromptRow& row = GetParam();
  play::RunSettings settings;
  settings.xiadan_threshold = row.xiadan;
  LoopTable table(std::string(kTable) + row.setup + "at 7000 win\n", settings);
  table.play_battle();
  const std::vector<std::string> clicks = table.clicks_between(row.prompt, "请出牌...");
  const std::vector<std::string> log = table.log_lines_after(row.prompt);
  expect_clicks(clicks, repeated(row.clicks, clicks, row.repeats));
  EXPECT_EQ(utf8(log), utf8(repeated(row.log, log, row.repeats)));
  if (row.repeats && !row.clicks.empty()) {
    EXPECT_GT(clicks.size(), row.clicks.size()) << "answered once only";
  }
  EXPECT_EQ(utf8(table.screenshots()), utf8(row.screenshots));
}

const PromptRow kPromptRows[] = {
    {"DodgeWithShan", "请出一张闪", "hand 闪/红桃2\nat 0 sha 3\n", 5, {kConfirmClick}, {kConfirmed}, {}},
    {"DodgeWithoutShan", "请出一张闪", "hand 药/红桃2\nat 0 sha 3\n", 5, {"(690,490) button.cancel"},
     {kNoConfirm, kNoLine}, {}},
    {"DuelWithShaCard", "请出一张杀", "hand 杀/红桃2\nat 0 duel 3\n", 5, {kConfirmClick}, {kConfirmed}, {}},
    {"DuelThroughTheSkillWithARedCard",
     "请出一张杀",
     "hand 闪/红桃2\nskills 傲剑\nat 0 duel 3\n",
     5,
     {" skill 傲剑", " card 1", "(600,490) button.confirm"},
     {kNoConfirm, "技能——【傲剑】\r\n", kYesLine},
     {}},
    {"DuelWithoutSha", "请出一张杀", "hand 闪/红桃2\nat 0 duel 3\n", 5, {"(690,490) button.cancel"},
     {kNoConfirm, kNoLine}, {}},
    // The first pass leaves 1 when divided by 3: the spade is raised and given.
    {"BlackCardInTheFirstPass",
     "请选择一张黑色手牌",
     "hand 闪/红桃2 闪/黑桃3\nat 0 prompt card 请选择一张黑色手牌\n",
     5,
     {" card 2", kConfirmClick},
     {kConfirmed},
     {}},
    {"TwoTargets",
     "请选择2名角色为目标",
     "at 0 prompt target 请选择2名角色为目标\n",
     5,
     {"(641,45) seat 3", "(233,45) seat 8", "(765,482) button.play"},
     {kSeatFoundLine, " 【出牌】\r\n"},
     {}},
    {"ShaTarget", "请选择杀的对象", "at 0 prompt target 请选择杀的对象\n", 5,
     {"(641,45) seat 3", "(600,490) button.confirm"}, {kSeatFoundLine, kYesLine}, {}},
    {"PointDuelCardAccepted", "请选择一张手牌与对方拼点", "at 0 prompt confirm 请选择一张手牌与对方拼点\n", 5,
     {"(600,490) button.confirm"}, {kYesLine}, {}},
    // A K is always strong; with a 杀 to play the duel goes to a friend.
    {"PointDuelStrongCardWithShaGoesToAFriend",
     "请选择拼点对象",
     "hand 闪/红桃K 杀/黑桃3\nat 0 prompt target 请选择拼点对象\n",
     4,
     {" card 1", "(25,195) seat 11", "(600,490) button.confirm"},
     {kSeatFoundLine, kYesLine, kNoConfirm},
     {}},
    // With 侠胆 stored as 4 (the item "9") a 9 is not strong, a 10 is.
    {"PointDuelNineIsNotStrong",
     "请选择拼点对象",
     "hand 闪/红桃9 杀/黑桃3\nat 0 prompt target 请选择拼点对象\n",
     4,
     {" card 1", "(641,45) seat 3", "(600,490) button.confirm"},
     {kSeatFoundLine, kYesLine, kNoConfirm},
     {}},
    {"PointDuelTenIsStrong",
     "请选择拼点对象",
     "hand 闪/黑桃10 杀/黑桃3\nat 0 prompt target 请选择拼点对象\n",
     4,
     {" card 1", "(25,195) seat 11", "(600,490) button.confirm"},
     {kSeatFoundLine, kYesLine, kNoConfirm},
     {}},
    {"PointDuelStrongCardWithoutShaGoesToAnEnemy",
     "请选择拼点对象",
     "hand 闪/红桃K\nat 0 prompt target 请选择拼点对象\n",
     5,
     {" card 1", "(641,45) seat 3", "(600,490) button.confirm"},
     {kSeatFoundLine, kYesLine, kNoConfirm},
     {}},
    {"PointDuelWithoutCardsStillConfirms", "请选择拼点对象", "at 0 prompt target 请选择拼点对象\n", 5, {},
     {kNoConfirm}, {}, true},
    // Our turn ends with three cards in a hand of one hit point.
    {"DiscardAtTheEndOfOurTurn",
     "请弃置2张手牌",
     "hp 1\nhand 闪/红桃2 闪/红桃3 闪/红桃4\ndelay play_timeout 1500\n",
     5,
     {"(220,570) card 1", "(315,570) card 2", "(765,482) button.discard"},
     {" 【弃牌】\r\n"},
     {}},
    {"MedicineForOurselves", "你需要对自己使用药", "at 0 prompt confirm 你需要对自己使用药\n", 5, {kConfirmClick},
     {kConfirmed}, {}},
    {"MedicineForOurselvesWithoutConfirm", "你需要对自己使用药", "at 0 prompt notice 你需要对自己使用药\n", 5,
     {"(690,490) table"}, {kNoConfirm, kNoLine}, {}, true},
    // No 杀 was played yet: the last sha point is still (0, 0).
    {"ThisRoundClicksTheLastShaPoint", "本回合你还可以出杀", "at 0 prompt notice 本回合你还可以出杀\n", 5,
     {"(0,0) table"}, {}, {}, true},
    // The notices that leave a card raised: the raised cards are lowered
    // (none is raised here), nothing is saved.
    {"ShanNoticeIsAReset", "不能主动打出闪", "at 0 prompt notice 不能主动打出闪\n", 5, {}, {}, {}, true},
    {"UnplayableCardNoticeIsAReset", "选择卡牌不可打出...", "at 0 prompt notice 选择卡牌不可打出...\n", 5, {}, {}, {},
     true},
    {"FullHpNoticeIsAReset", "你休力值已达到上限，不能使用药", "at 0 prompt notice 你休力值已达到上限，不能使用药\n", 5, {},
     {}, {}, true},
    {"UnknownPromptIsSaved", "对其使用药", "at 0 prompt notice 对其使用药\n", 5, {}, {}, {"对其使用药_03.bmp"}},
};

INSTANTIATE_TEST_SUITE_P(Rows, PromptAnswer, ::testing::ValuesIn(kPromptRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kethra::battle

namespace kethra::battle {
namespace {

// 药 played at full hit points: the game leaves the card raised under its
// notice, and the raised-card reset lowers it.
TEST(PromptAnswers, RaisedCardResetLowersTheCardUnderTheNotice) {
  testing::LoopTable table("hand 药/红桃4 闪/黑桃2\ndelay play_timeout 8000\nat 9000 win\n");
  table.play_battle();
  const std::string notice = "你休力值已达到上限，不能使用药";
  const std::vector<std::string> clicks = table.clicks_between(notice, "请出牌...");
  ASSERT_FALSE(clicks.empty()) << "the notice was not shown or not answered";
  EXPECT_NE(clicks.front().find(" card 1 药/红桃4"), std::string::npos) << platform::gbk_to_utf8(clicks.front());
  const std::vector<std::string> answers = testing::entries_of(table.transcript(), sim::EntryKind::answer);
  const auto closed = std::find_if(answers.begin(), answers.end(),
                                   [&](const std::string& a) { return a.rfind(notice + " -> ", 0) == 0; });
  ASSERT_NE(closed, answers.end());
  EXPECT_EQ(table.screenshots(), std::vector<std::string>{});
}

// 本回合 clicks where the last 杀 card lay, wherever the last click went.
TEST(PromptAnswers, ThisRoundClicksTheLastShaPointNotTheLastClick) {
  testing::ScriptedComponent component;
  component.session().last_sha = {315, 570};
  component.session().last_click = {600, 490};
  BattlePass pass;
  pass.prompt = "本回合你还可以出杀";
  AnswerPrompt(component.session(), pass);
  EXPECT_EQ(component.calls(), (std::vector<std::string>{"move 315,570", "click"}));
}

// A discard request without a number takes as many cards as the last one
// that had one.
TEST(PromptAnswers, ADiscardWithoutANumberTakesTheLastCount) {
  testing::LoopTable table(
      "hand 闪/红桃2 闪/红桃3 闪/红桃4 闪/红桃5 闪/红桃6\ndelay prompt_timeout 5000\n"
      "at 0 prompt discard 2 请弃置2张手牌\nat 2500 prompt discard 2 请弃置手牌\nat 7000 win\n");
  table.play_battle();
  const std::vector<std::string> answers = testing::entries_of(table.transcript(), sim::EntryKind::answer);
  EXPECT_NE(std::find(answers.begin(), answers.end(), "请弃置2张手牌 -> discarded"), answers.end())
      << table.transcript_text();
  EXPECT_NE(std::find(answers.begin(), answers.end(), "请弃置手牌 -> discarded"), answers.end())
      << platform::gbk_to_utf8(table.transcript_text());
}

// The black-card search is made only in passes whose counter leaves 1 when
// divided by 3; the rest of the answer follows in every pass.
TEST(PromptAnswers, BlackCardSearchOnlyInPassesThatLeaveOne) {
  testing::ScriptedComponent component;
  component.set_text(0, 255, "请选择一张黑色手牌");
  component.show_leave_button_for(6);
  BattleMemory memory;
  PlayBattle(component.session(), memory);
  std::vector<int> passes_searching;
  int pass = 0;
  for (const std::string& call : component.calls()) {
    if (call.rfind("ocr 0 255,", 0) == 0) ++pass;
    if (call.rfind("find ", 0) == 0 && call.find("黑桃") != std::string::npos) passes_searching.push_back(pass);
  }
  EXPECT_EQ(passes_searching, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace kethra::battle
