// Our play phase: the six play groups by the pass counter, and the
// equipment, trick-card, 决斗, 红颜 and 杀 cases against the practice game.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "battle/battle_loop.h"
#include "battle_table_support_a.h"
#include "battle_test_support.h"
#include "platform/text.h"
#include "sim/game.h"

namespace kethra::battle {
namespace {

using testing::LoopTable;

// The play group a search belongs to, by the first card or skill each group
// looks for; -1 for any other search.
int group_of(const std::string& path_list) {
  const std::pair<const char*, int> firsts[] = {{"防御马", 1}, {"无中生有", 2}, {"药1", 3},
                                                 {"决斗", 4},   {"画地为牢", 5}, {"红颜", 0}};
  for (const auto& [name, group] : firsts)
    if (path_list.find(name) != std::string::npos) return group;
  return -1;
}

// The first `empty` passes read no prompt, the next 12 the play phase
// prompt; then the battle screen goes. Passes without a prompt count too: the
// first play pass tries the group of its own number.
class GroupOrder : public ::testing::TestWithParam<int> {};

TEST_P(GroupOrder, EachPassTriesTheGroupOfItsCounter) {
  const int empty = GetParam();
  testing::ScriptedComponent component;
  int pass = 0;
  component.pictures = [&](const std::string& list) -> std::string {
    if (list.find("离开1_1") == std::string::npos) return "";
    // Every pass looks for the leave button first (a pass without a prompt
    // once more at its end).
    if (pass >= empty + 12) return "";
    return "0,970,30";
  };
  std::vector<int> groups;
  BattleMemory memory;
  // The prompt line is read once per pass: count the passes there.
  std::size_t seen_calls = 0;
  auto note_pass = [&] {
    const auto& calls = component.calls();
    for (; seen_calls < calls.size(); ++seen_calls) {
      if (calls[seen_calls].rfind("ocr 0 255,", 0) == 0) {
        ++pass;
        component.set_text(0, 255, pass >= empty ? "请出牌..." : "");
      }
    }
  };
  // The text for the next read is set as soon as a pass has read its own.
  auto pictures = component.pictures;
  component.pictures = [&](const std::string& list) {
    note_pass();
    return pictures(list);
  };
  component.set_text(0, 255, empty == 0 ? "请出牌..." : "");
  PlayBattle(component.session(), memory);

  int passes = 0;
  bool in_pass = false;
  for (const std::string& call : component.calls()) {
    if (call.rfind("ocr 0 255,", 0) == 0) {
      ++passes;
      in_pass = passes > empty;
      continue;
    }
    if (!in_pass || call.rfind("find ", 0) != 0) continue;
    const int group = group_of(call);
    if (group >= 0) {
      groups.push_back(group);
      in_pass = false;
    }
  }
  std::vector<int> expected;
  for (int counter = empty + 1; counter <= empty + 12; ++counter) expected.push_back(counter % 6);
  EXPECT_EQ(groups, expected);
}

INSTANTIATE_TEST_SUITE_P(EmptyPasses, GroupOrder, ::testing::Values(0, 1, 4, 6));

// The entries of each pass of the play phase: the game's transcript cut at
// the leave-button searches that open every pass.
std::vector<std::vector<sim::Entry>> passes_of(const std::vector<sim::Entry>& transcript) {
  std::vector<std::vector<sim::Entry>> passes;
  for (const sim::Entry& entry : transcript) {
    const bool opens = entry.kind == sim::EntryKind::search && entry.text.find("离开1_1") != std::string::npos;
    if (opens || passes.empty()) passes.emplace_back();
    passes.back().push_back(entry);
  }
  return passes;
}

bool has(const std::vector<sim::Entry>& pass, sim::EntryKind kind, const std::string& text) {
  return std::any_of(pass.begin(), pass.end(),
                     [&](const sim::Entry& e) { return e.kind == kind && e.text.find(text) != std::string::npos; });
}

// The one pass in which `card` was played.
std::vector<sim::Entry> pass_playing(const LoopTable& table, const std::string& card) {
  for (const auto& pass : passes_of(table.transcript()))
    if (has(pass, sim::EntryKind::card, "we play " + card)) return pass;
  ADD_FAILURE() << platform::gbk_to_utf8(card) << " was not played";
  return {};
}

constexpr const char* kTable = "seat 3 enemy 3\nseat 8 enemy 3\nseat 11 friend 3\nhp 9\n";

TEST(OwnTurn, EquipmentGroupPlaysEveryPieceAndSkipsStealAfterAWeapon) {
  LoopTable table(std::string(kTable) + "hand 进攻马/红桃5 武器/黑桃K 探囊取物/方片3 闪/红桃2\nat 9000 win\n");
  table.play_battle();
  const auto pass = pass_playing(table, "进攻马");
  EXPECT_TRUE(has(pass, sim::EntryKind::card, "we play 武器"));
  EXPECT_FALSE(has(pass, sim::EntryKind::search, "探囊取物"));
  EXPECT_EQ(testing::occurrences(table.log(), "出牌——【进攻马】\r\n【确定】【是】\r\n出牌——【武器】\r\n【确定】【是】\r\n"), 1);
}

TEST(OwnTurn, WithoutAWeaponStealIsTriedAfterTheOtherEquipment) {
  LoopTable table(std::string(kTable) + "hand 进攻马/红桃5 探囊取物/方片3 闪/红桃2\nat 9000 win\n");
  table.play_battle();
  const auto pass = pass_playing(table, "进攻马");
  EXPECT_TRUE(has(pass, sim::EntryKind::card, "we play 探囊取物"));
  EXPECT_TRUE(has(pass, sim::EntryKind::target, "seat 3"));
}

// Beyond each group's first search: the cards that take an enemy as their
// target, and the skills clicked before a 杀.
TEST(OwnTurn, LaterCardsOfAGroupArePlayedWithTheirSteps) {
  const struct {
    const char* what;
    const char* setup;
    const char* card;  // as the game reports it played
    const char* log;
    const char* target;  // "" for none
  } cases[] = {
      {"画地为牢 at an enemy", "hand 画地为牢/黑桃5 闪/红桃2\n", "画地为牢",
       "出牌——【画地为牢】\r\n 【找到】敌/友方\r\n【确定】【是】\r\n", "seat 3"},
      {"釜底抽薪 when no other trick card is there", "hand 釜底抽薪/黑桃5 闪/红桃2\n", "釜底抽薪",
       "出牌——【釜底抽薪】\r\n 【找到】敌/友方\r\n【确定】【是】\r\n", "seat 3"},
      {"侠胆 before the 杀", "hand 杀/红桃5 闪/红桃2\nskills 侠胆\n", "杀",
       "技能——【侠胆】\r\n出牌——【杀】\r\n 【找到】敌/友方\r\n【确定】【是】\r\n", "seat 3"},
      {"三板斧 before the 杀", "hand 杀/红桃5 闪/红桃2\nskills 三板斧\n", "杀",
       "技能——【三板斧】\r\n出牌——【杀】\r\n 【找到】敌/友方\r\n【确定】【是】\r\n", "seat 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoopTable table(std::string(kTable) + c.setup + "at 9000 win\n");
    table.play_battle();
    EXPECT_EQ(testing::occurrences(table.log(), c.log), 1) << platform::gbk_to_utf8(table.log());
    const auto pass = pass_playing(table, c.card);
    if (*c.target != '\0') {
      EXPECT_TRUE(has(pass, sim::EntryKind::target, c.target)) << platform::gbk_to_utf8(table.transcript_text());
    }
  }
}

// 药 raised without the 出牌 button to play it: clicked again, so it drops
// back into the hand.
TEST(OwnTurn, MedicineWithoutThePlayButtonIsTakenBack) {
  LoopTable table(std::string(kTable) + "hide button.play\nhand 药/红桃4 闪/红桃2\ndelay play_timeout 8000\nat 9000 win\n");
  table.play_battle();
  bool twice = false;
  for (const auto& pass : passes_of(table.transcript())) {
    int clicks = 0;
    for (const sim::Entry& e : pass)
      if (e.kind == sim::EntryKind::click && e.text.find("card 1 药") != std::string::npos) ++clicks;
    twice = twice || clicks == 2;
  }
  EXPECT_TRUE(twice) << platform::gbk_to_utf8(table.transcript_text());
}

// After each piece of equipment and its yes, 300 ms pass before the next
// piece is looked for (a missed search takes its own 300 ms).
TEST(OwnTurn, EachPieceOfEquipmentIsFollowedByItsPause) {
  LoopTable table(std::string(kTable) + "hand 防御马/红桃5 武器/黑桃K 闪/红桃2\nat 9000 win\n");
  table.play_battle();
  const auto pass = pass_playing(table, "防御马");
  std::int64_t yes_at = -1;
  std::int64_t weapon_at = -1;
  for (const sim::Entry& e : pass) {
    // The yes plays the raised card.
    if (yes_at < 0 && e.kind == sim::EntryKind::card && e.text.starts_with("we play 防御马")) yes_at = e.time_ms;
    if (weapon_at < 0 && e.kind == sim::EntryKind::click && e.text.find("武器") != std::string::npos) {
      weapon_at = e.time_ms;
    }
  }
  ASSERT_GE(yes_at, 0) << platform::gbk_to_utf8(table.transcript_text());
  ASSERT_GE(weapon_at, 0) << platform::gbk_to_utf8(table.transcript_text());
  // The yes button's 500 ms, 300 ms, the missed 进攻马 and 玉如意 searches.
  EXPECT_GE(weapon_at - yes_at, 500 + 300 + 2 * 300);
}

TEST(OwnTurn, TrickGroupPlaysOnlyTheFirstCardFound) {
  LoopTable table(std::string(kTable) + "hand 万箭齐发/红桃5 无中生有/方片3 闪/红桃2\nat 9000 win\n");
  table.play_battle();
  const auto pass = pass_playing(table, "无中生有");
  EXPECT_FALSE(has(pass, sim::EntryKind::card, "we play 万箭齐发"));
  EXPECT_FALSE(has(pass, sim::EntryKind::search, "万箭齐发"));
}

TEST(OwnTurn, DuelIsPlayedOnlyWhenAShaCouldBe) {
  {
    LoopTable table(std::string(kTable) + "hand 决斗/红桃5 杀/黑桃3\nat 9000 win\n");
    table.play_battle();
    const auto pass = pass_playing(table, "决斗");
    EXPECT_TRUE(has(pass, sim::EntryKind::target, "seat 3"));
    EXPECT_EQ(testing::occurrences(table.log(), "出牌——【决斗】\r\n 【找到】敌/友方\r\n【确定】【是】\r\n"), 1);
  }
  {
    LoopTable table(std::string(kTable) + "hand 决斗/红桃5 闪/黑桃3\ndelay play_timeout 6000\nat 9000 win\n");
    table.play_battle();
    EXPECT_EQ(testing::occurrences(table.log(), "决斗"), 0);
    // Clicked and clicked again, so it drops back into the hand.
    bool twice = false;
    for (const auto& pass : passes_of(table.transcript())) {
      int clicks = 0;
      for (const sim::Entry& e : pass)
        if (e.kind == sim::EntryKind::click && e.text.find("card 1 决斗") != std::string::npos) ++clicks;
      twice = twice || clicks == 2;
    }
    EXPECT_TRUE(twice);
    EXPECT_EQ(testing::entries_of(table.transcript(), sim::EntryKind::card).size(), 0u);
  }
}

// One enemy mark: both enemy searches click it, then a friend is chosen.
TEST(OwnTurn, BeautyWithOneEnemyTakesAFriendAsTheSecondTarget) {
  LoopTable table("seat 3 enemy 3\nseat 11 friend 3\nhp 9\nhand 闪/红桃2\nskills 红颜\nat 9000 win\n");
  table.play_battle();
  EXPECT_EQ(testing::occurrences(table.log(), "技能——【红颜】\r\n 【找到】敌/友方\r\n 【找到】敌/友方\r\n 【找到】敌/友方\r\n【确定】【是】\r\n"), 1);
  const auto pass = pass_playing(table, "红颜");
  EXPECT_TRUE(has(pass, sim::EntryKind::target, "seat 3 chosen"));
  EXPECT_TRUE(has(pass, sim::EntryKind::target, "seat 11 chosen"));
}

TEST(OwnTurn, ShaIsPlayedWithoutEitherSkill) {
  LoopTable table(std::string(kTable) + "hand 杀/红桃5 闪/红桃2\nat 9000 win\n");
  table.play_battle();
  EXPECT_EQ(testing::occurrences(table.log(), "出牌——【杀】\r\n 【找到】敌/友方\r\n【确定】【是】\r\n"), 1);
  EXPECT_EQ(testing::occurrences(table.log(), "技能——"), 0);
  EXPECT_TRUE(has(pass_playing(table, "杀"), sim::EntryKind::target, "seat 3 chosen"));
}

// Every pass of the play phase ends with the colour test; once the hand is
// spent it declines the phase.
TEST(OwnTurn, EveryPlayPassEndsWithTheColourTest) {
  LoopTable table(std::string(kTable) + "hand 闪/红桃2\ndelay play_timeout 8000\nat 9000 win\n");
  table.play_battle();
  int play_passes = 0;
  for (const auto& pass : passes_of(table.transcript())) {
    const bool plays = std::any_of(pass.begin(), pass.end(), [](const sim::Entry& e) {
      return e.kind == sim::EntryKind::search && group_of(e.text) >= 0;
    });
    if (!plays) continue;
    ++play_passes;
    // (The next pass's leave-button capture comes before its search.)
    const auto last_capture = std::find_if(pass.rbegin(), pass.rend(), [](const sim::Entry& e) {
      return e.kind == sim::EntryKind::capture && e.text.rfind("(958,25)", 0) != 0;
    });
    ASSERT_NE(last_capture, pass.rend());
    EXPECT_EQ(last_capture->text.rfind("(240,580)-(241,581)", 0), 0u) << last_capture->text;
  }
  EXPECT_GE(play_passes, 6);
}

TEST(OwnTurn, SpentHandDeclinesThePlayPhase) {
  LoopTable table(std::string(kTable) + "at 9000 win\n");
  table.play_battle();
  const auto answers = testing::entries_of(table.transcript(), sim::EntryKind::answer);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.front(), "请出牌... -> turn ended");
  EXPECT_EQ(testing::occurrences(table.log(), "请出牌...\r\n【取消】【否】\r\n"), 1);
}

}  // namespace
}  // namespace kethra::battle

namespace kethra::battle {
namespace {

// A counter at its end starts again from 1, after a multiple of 6: the
// groups go on in their order.
TEST(OwnTurn, TheCounterRunsOnPastItsLargestValue) {
  testing::ScriptedComponent component;
  component.set_text(0, 255, "请出牌...");
  component.show_leave_button_for(2);
  BattlePass pass;
  pass.counter = std::numeric_limits<int>::max() / 6 * 6 - 1;  // remainder 5
  BattleMemory memory;
  PlayPass(component.session(), pass, memory);
  PlayPass(component.session(), pass, memory);
  EXPECT_EQ(pass.counter, 1);
  std::vector<int> groups;
  for (const std::string& call : component.calls()) {
    if (call.rfind("find ", 0) != 0) continue;
    const int group = group_of(call);
    if (group >= 0) groups.push_back(group);
  }
  EXPECT_EQ(groups, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace kethra::battle
