// The three sources of a 杀 in the practice game's play phase, and the two
// hand operations: what is clicked, logged and remembered.
#include "battle/sha_play.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_test_support.h"

namespace kethra::battle {
namespace {

using testing::ScenarioTable;

// `can_play` is what CanPlaySha says and `played` what PlaySha returns for the same table; they
// are separate because the two may differ, as in the row with 芦叶枪 and no card. An empty `log`
// means that nothing is written.
struct ShaCase {
  const char* what;
  const char* table;
  bool can_play;
  bool played;
  std::vector<std::string> clicked;  // what the game reports clicked, in order
  const char* log;
};

// A source that is tried ends the search even when it fails: with 傲剑 and no red card the skill is
// clicked, false comes back, and 芦叶枪 is left alone although the two cards in hand would be enough
// for it.
const ShaCase kCases[] = {
    {"a 杀 card and 傲剑: only the card", "hand 闪/黑桃3 杀/红桃5\nskills 傲剑", true, true, {"card 2 杀/红桃5"},
     "出牌——【杀】\r\n"},
    {"傲剑 with a red card", "hand 闪/黑桃3 闪/方片4\nskills 傲剑", true, true, {"skill 傲剑", "card 2 闪/方片4"},
     "技能——【傲剑】\r\n"},
    {"傲剑 without a red card, 芦叶枪 too: neither", "hand 闪/黑桃3 闪/梅花4\nskills 傲剑 芦叶枪", false, false,
     {"skill 傲剑"}, ""},
    {"芦叶枪 with three cards", "hand 闪/黑桃3 闪/梅花4 药/黑桃9\nskills 芦叶枪", true, true,
     {"skill 芦叶枪", "card 1 闪/黑桃3", "card 2 闪/梅花4"}, "技能——【芦叶枪】\r\n"},
    {"芦叶枪 with just two cards", "hand 闪/黑桃3 闪/梅花4\nskills 芦叶枪", true, true,
     {"skill 芦叶枪", "card 1 闪/黑桃3", "card 2 闪/梅花4"}, "技能——【芦叶枪】\r\n"},
    {"芦叶枪 with no card: the test says no, the play still clicks", "skills 芦叶枪", false, true,
     {"skill 芦叶枪", "(220,570) table", "(315,570) table"}, "技能——【芦叶枪】\r\n"},
    {"nothing", "hand 闪/黑桃3\nskills 侠胆", false, false, {}, ""},
};

// Matches by substring, since a reported click also carries its coordinates, but the counts must
// be equal, so one click too many fails as well.
bool clicked_in_order(const std::vector<std::string>& clicks, const std::vector<std::string>& wanted) {
  if (clicks.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    if (clicks[i].find(wanted[i]) == std::string::npos) return false;
  }
  return true;
}

TEST(ShaPlay, TheSourcesAreTriedInOrder) {
  for (const ShaCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.table);
    ASSERT_TRUE(table.wait_for_prompt("请出牌..."));
    table.mark();
    // The question comes before the play, on an untouched table, and must leave no click or log
    // line behind. The second mark() then makes the clicks and log below those of PlaySha alone.
    EXPECT_EQ(CanPlaySha(table.session()), c.can_play);
    EXPECT_TRUE(table.clicks().empty()) << "the test clicked: " << table.transcript();
    EXPECT_EQ(table.log(), "");
    table.mark();
    EXPECT_EQ(PlaySha(table.session()), c.played);
    EXPECT_TRUE(clicked_in_order(table.clicks(), c.clicked)) << table.transcript();
    EXPECT_EQ(table.log(), c.log);
  }
}

// The 杀 point is where a 杀 card lay: a skill that makes a 杀 keeps the
// point of the last card played.
TEST(ShaPlay, OnlyA杀CardMovesTheLastShaPoint) {
  const struct {
    const char* what;
    const char* table;
    bool moves;
  } cases[] = {
      {"a 杀 card", "hand 闪/黑桃3 杀/红桃5\n", true},
      {"傲剑 with a red card", "hand 闪/方片4\nskills 傲剑\n", false},
      {"芦叶枪 with two cards", "hand 闪/黑桃3 闪/梅花4\nskills 芦叶枪\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.table);
    ASSERT_TRUE(table.wait_for_prompt("请出牌..."));
    // A point on no hand card (the first slot is clicked at 220,570), so a kept value can be told
    // from a newly stored one.
    table.session().last_sha = {7, 8};
    ASSERT_TRUE(PlaySha(table.session()));
    if (c.moves) {
      // The card is the last thing PlaySha clicks, so both points must agree; the next check rules
      // out that the preset point merely survived.
      EXPECT_EQ(table.session().last_sha, table.session().last_click);
      EXPECT_NE(table.session().last_sha, (play::Point{7, 8}));
    } else {
      EXPECT_EQ(table.session().last_sha, (play::Point{7, 8}));
    }
  }
}

// The result 6 stands for two hands, one card or six, so a caller cannot tell them apart by this
// count.
TEST(ShaPlay, HandCountFromTheSampleColour) {
  const struct {
    const char* hand;
    int count;
  } cases[] = {
      {"", 0},
      {"hand 闪/黑桃3\n", 6},  // one card has no colour of its own
      {"hand 闪/黑桃3 闪/黑桃4\n", 2},
      {"hand 闪/黑桃3 闪/黑桃4 闪/黑桃5\n", 3},
      {"hand 闪/黑桃3 闪/黑桃4 闪/黑桃5 闪/黑桃6\n", 4},
      {"hand 闪/黑桃3 闪/黑桃4 闪/黑桃5 闪/黑桃6 闪/黑桃7\n", 5},
      {"hand 闪/黑桃3 闪/黑桃4 闪/黑桃5 闪/黑桃6 闪/黑桃7 闪/黑桃8\n", 6},
  };
  for (const auto& c : cases) {
    ScenarioTable table(c.hand);
    table.wait_until(500);
    EXPECT_EQ(CountHandCards(table.session()), c.count) << c.hand;
  }
}

// Slots lie 95 px apart from x = 220, so three cards are clicked at 220, 315 and 410. The 300 ms
// waited are 3 * 100: the pause follows the last click too.
TEST(ShaPlay, SelectHandCardsClicksTheFirstSlotsAHundredMsApart) {
  ScenarioTable table("hand 闪/黑桃3 闪/黑桃4 闪/黑桃5 闪/黑桃6\n");
  ASSERT_TRUE(table.wait_for_prompt("请出牌..."));
  table.mark();
  SelectHandCards(table.session(), 3);
  const std::vector<std::string> clicks = table.clicks();
  ASSERT_EQ(clicks.size(), 3u) << table.transcript();
  EXPECT_TRUE(clicks[0].starts_with("(220,570)"));
  EXPECT_TRUE(clicks[1].starts_with("(315,570)"));
  EXPECT_TRUE(clicks[2].starts_with("(410,570)"));
  EXPECT_EQ(table.waited(), 300);

  // Zero and negative counts select nothing; PlaySha's callers need no check of their own for
  // SelectHandCards.
  for (int n : {0, -2}) {
    table.mark();
    SelectHandCards(table.session(), n);
    EXPECT_TRUE(table.clicks().empty()) << n;
  }
}

}  // namespace
}  // namespace kethra::battle
