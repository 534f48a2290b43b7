/*
 * Parses scenario texts and checks the two results a parse can give: a filled Scenario or an error
 * text. One good text covers many statements and is read back field by field. Bad texts sit in a
 * table and are compared with the complete message, so the parser's exact wording is part of what
 * is tested. Reading from disk is covered by a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include "sim/scenario.h"

namespace kethra::sim {
namespace {

TEST(Scenario, ReadsEveryKindOfStatement) {
  // The first line ends in CRLF and the rest in LF, so one text meets both line endings. The at
  // lines are out of time order, which the event checks below depend on.
  auto parsed = parse_scenario(
      "# a tower floor with two enemies\r\n"
      "start tower_floor\nmode stage\nseed 7\nopponent random\ncount tickets 0\nfloor 25\n"
      "popup invite 3000\ndelay hero_prompt 9000\nrefuse 3 4\nteam guest\nhp 5\n"
      "seat 3 enemy 2 项羽\nseat 11 friend 4\nhand 杀/红桃K 闪/黑桃10\ndeck 药/方片A\nskills 傲剑 红颜\n"
      "at 9000 sha 3\nat 2000 prompt yesno 是否发动补刀\nat 100 prompt window\nat 50000 grey\n"
      "reward 天之宝玉 X1\n");
  // An ASSERT, because the next line dereferences the scenario and must not run when the parse
  // failed.
  ASSERT_TRUE(parsed.scenario) << parsed.error;
  const Scenario& s = *parsed.scenario;
  EXPECT_EQ(s.start, Screen::tower_floor);
  EXPECT_EQ(s.mode, Mode::stage);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_TRUE(s.random_opponent);
  EXPECT_EQ(s.tickets, 0);
  EXPECT_EQ(s.floor, 25);
  EXPECT_EQ(s.delays.hero_prompt, 9000);
  EXPECT_FALSE(s.team_host);
  const BattleSetup& b = s.battle;
  EXPECT_EQ(b.refused_heroes, (std::vector<int>{3, 4}));
  // The size is asserted before seats 0 and 1 are indexed. They follow the order of the
  // statements, not the seat numbers.
  ASSERT_EQ(b.seats.size(), 2u);
  EXPECT_EQ(b.seats[0].name, "项羽");
  EXPECT_FALSE(b.seats[1].enemy);
  // A card splits at the slash into name, suit and rank. The rank stays text, so 黑桃10 gives spades
  // and the two characters 10.
  EXPECT_EQ(b.hand[1], (Card{"闪", Suit::spades, "10"}));
  EXPECT_EQ(b.deck[0], (Card{"药", Suit::diamonds, "A"}));
  // The statements give 9000, 2000, 100 and 50000, so index 0 is the window prompt at 100, index 1
  // the question at 2000 and index 2 the 杀 at 9000.
  ASSERT_EQ(b.events.size(), 4u);  // kept in time order
  EXPECT_EQ(b.events[0].kind, "window");
  EXPECT_EQ(b.events[1].text, "是否发动补刀");
  EXPECT_EQ(b.events[2].seat, 3);
  EXPECT_EQ(b.rewards[0].count, "X1");
}

TEST(Scenario, ErrorsNameTheLineAndTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"start towr", "line 1: unknown screen 'towr'"},
      {"# ok\n\nfloor 0", "line 3: floor '0' is not a number from 1 to 999"},
      {"hp", "line 1: 'hp' needs 1 argument(s)"},
      {"hp 3 4", "line 1: 'hp' has too many arguments"},
      {"seat 3 enemy 2\nseat 3 friend 2", "line 2: seat 3 given twice"},
      {"seat 14 enemy 2", "line 1: seat '14' is not a number from 1 to 13"},
      {"hand 杀/紫K", "line 1: bad card '杀/紫K' (NAME/SUIT RANK, e.g. 杀/红桃K)"},
      {"hand 杀/红桃K 杀/红桃K 杀/红桃K 杀/红桃K 杀/红桃K 杀/红桃K 杀/红桃K", "line 1: a hand holds at most 6 cards"},
      {"at 10 dance", "line 1: unknown action 'dance'"},
      {"at -5 grey", "line 1: time '-5' is not a number from 0 to 86400000"},
      {"at 10 prompt yesno", "line 1: 'at .. prompt yesno' needs a text"},
      {"at 10 prompt shout 什么", "line 1: unknown prompt kind 'shout'"},
      {"at 10 aim 3 决斗 路人", "line 1: the target of 'aim' must be 自己, 友方 or 敌方"},
      {"reward a X1\nreward b X1\nreward c X1\nreward d X1", "line 4: at most three rewards"},
      {"reward 天之宝玉 X5", "line 1: reward count 'X5' holds other characters than X, 1, 2, 3, 4 and 8"},
      {"exit_hidden 500 100", "line 1: time '100' is not a number from 500 to 86400000"},
      {"hide city.castle", "line 1: unknown element 'city.castle'"},
      {"look city.tower 图片\\通天塔9.bmp", "line 1: no template '图片\\通天塔9.bmp'"},
      {"heroes 57", "line 1: hero count '57' is not a number from 1 to 56"},
      {"arena waiting", "line 1: unknown arena state 'waiting'"},
      {"at 0 shade pink 100", "line 1: unknown shade 'pink' (white or part)"},
      {"at 0 shade white", "line 1: 'shade' needs white or part and a time"},
      {"delay nap 100", "line 1: unknown delay 'nap'"},
      {"count gold 3", "line 1: unknown count 'gold'"},
      {"fly away", "line 1: unknown statement 'fly'"},
      {"at 10 prompt discard 请弃置手牌", "line 1: card count '请弃置手牌' is not a number from 1 to 6"},
      {"at 10 prompt discard 2", "line 1: 'at .. prompt discard' needs a text"},
      {"after turn 10", "line 1: 'after' needs a trigger, a time and an event"},
      {"after move 10 win", "line 1: unknown trigger 'move' (turn, sha, yes or no)"},
      {"after sha -1 win", "line 1: time '-1' is not a number from 0 to 86400000"},
      {"after yes 10 sha", "line 1: 'sha' needs a seat"},
      {"quit", "line 1: 'quit' needs 1 argument(s)"},
      {"quit soon", "line 1: time 'soon' is not a number from 0 to 86400000"},
      {"battle 1\nquit 100", "line 2: 'quit' is no battle statement: give it before the first 'battle' line"},
      {"battle 0", "line 1: battle '0' is not a number from 1 to 999"},
      {"battle", "line 1: 'battle' needs 1 argument(s)"},
      {"battle 2\nhp 3\nbattle 2", "line 3: battle 2 given twice"},
      {"battle 1\nfloor 3", "line 2: 'floor' is no battle statement: give it before the first 'battle' line"},
      {"battle 1\nat 10 grey now", "line 2: 'grey' takes no arguments"},
  };
  for (const auto& [text, error] : cases) {
    auto parsed = parse_scenario(text);
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the scenario
    // text is printed to tell which case it was.
    EXPECT_FALSE(parsed.scenario) << text;
    EXPECT_EQ(parsed.error, error) << text;
  }
}

TEST(Scenario, MissingFileIsAnErrorNamingIt) {
  // No line was read, so the message carries the path instead of a line number.
  auto parsed = load_scenario_file("/nonexistent/tour.txt");
  EXPECT_FALSE(parsed.scenario);
  EXPECT_EQ(parsed.error, "cannot read /nonexistent/tour.txt");
}

}  // namespace
}  // namespace kethra::sim
