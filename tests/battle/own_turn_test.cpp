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

// Passes 1 to 6 read no prompt, passes 7 to 18 the play phase prompt; then
// the battle screen goes.
TEST(OwnTurn, EachPassTriesTheGroupOfItsCounterFromThePlayPhasesFirstPass) {
  testing::ScriptedComponent component;
  int pass = 0;
  component.pictures = [&](const std::string& list) -> std::string {
    if (list.find("离开1_1") == std::string::npos) return "";
    // Every pass looks for the leave button first (a pass without a prompt
    // once more at its end).
    if (pass >= 18) return "";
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
        component.set_text(0, 255, pass >= 6 ? "请出牌..." : "");
      }
    }
  };
  // The text for the next read is set as soon as a pass has read its own.
  auto pictures = component.pictures;
  component.pictures = [&](const std::string& list) {
    note_pass();
    return pictures(list);
  };
  PlayBattle(component.session(), memory);

  int passes = 0;
  bool in_pass = false;
  for (const std::string& call : component.calls()) {
    if (call.rfind("ocr 0 255,", 0) == 0) {
      ++passes;
      in_pass = passes >= 7;
      continue;
    }
    if (!in_pass || call.rfind("find ", 0) != 0) continue;
    const int group = group_of(call);
    if (group >= 0) {
      groups.push_back(group);
      in_pass = false;
    }
  }
  EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0}));
}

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
