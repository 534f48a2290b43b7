// What a scenario can stage, asserted on the transcript: several battles of
// one session, events that follow our actions, and the other states the
// flows and the battle are tested in.
#include <gtest/gtest.h>

#include <functional>

#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

using testing::colour_at;
using testing::Player;

struct StagedCase {
  const char* name;
  std::string scenario;
  std::function<void(Player&)> steps;
  std::vector<std::string> lines;  // transcript lines (formatted, without times) that must appear in this order
  std::vector<std::string> absent = {};  // texts that must not appear
};

// The formatted transcript without its time column.
std::vector<std::string> transcript_lines(const Game& game) {
  std::vector<std::string> out;
  for (auto e : game.transcript()) {
    e.time_ms = 0;
    out.push_back(format_entry(e).substr(14));
  }
  return out;
}

void check(const StagedCase& c) {
  SCOPED_TRACE(c.name);
  Player p(c.scenario);
  c.steps(p);
  auto lines = transcript_lines(p.game());
  std::size_t at = 0;
  for (const auto& want : c.lines) {
    while (at < lines.size() && lines[at].find(want) == std::string::npos) ++at;
    EXPECT_LT(at, lines.size()) << "missing, or out of order: " << want << "\n" << p.game().transcript_text();
    if (at == lines.size()) return;
    ++at;
  }
  for (const auto& text : c.absent)
    for (const auto& line : lines) EXPECT_EQ(line.find(text), std::string::npos) << line;
}

// Short waits, so a walk from battle to battle stays small.
const std::string kQuick = "delay hero_prompt 100\ndelay hero_accept 100\ndelay battle_start 100\n";

// From the tower's floor box into the next battle, taking heroes 1 to 6 as
// long as the game asks.
void next_tower_battle(Player& p) {
  p.click("floor.box");
  p.click("floor.challenge");
  for (int hero = 1; hero <= 6 && !p.game().visible("hero.start"); ++hero) {
    p.wait(150);
    p.click_at(hero_cell_point(hero).x, hero_cell_point(hero).y);
  }
  p.wait(150);
  p.click("hero.start");
  p.wait(150);
}

// Ends a won battle at the stage exit and goes back to the floor box.
void leave_stage(Player& p) {
  p.wait(2000);
  p.click("exit.tower");
}

TEST(Staging, BattleSectionsGiveEachBattleItsOwnTableEventsAndRewards) {
  const StagedCase cases[] = {
      {"won, then grey", "start tower_floor\n" + kQuick + "battle 1\nat 100 win\nreward 天之宝玉 X1\nbattle 2\nat 100 grey\n",
       [](Player& p) {
         next_tower_battle(p);
         leave_stage(p);
         next_tower_battle(p);
         p.wait(500);
       },
       {"battle 1 begins", "event   battle won", "reward  天之宝玉 X1", "battle 2 begins", "event   the table greys"}},
      {"a battle without a section takes the statements before the first battle line",
       "start tower_floor\n" + kQuick + "hp 2\nat 100 win\nreward 地之宝玉 X2\nbattle 2\nhp 5\nat 100 win\n",
       [](Player& p) {
         for (int i = 0; i < 3; ++i) {
           next_tower_battle(p);
           leave_stage(p);
         }
       },
       {"battle 1 begins: hp 2", "reward  地之宝玉 X2", "battle 2 begins: hp 5", "battle 3 begins: hp 2",
        "reward  地之宝玉 X2"}},
      {"refusals belong to the hero choice before their battle",
       "start tower_floor\n" + kQuick + "at 100 win\nbattle 2\nrefuse 1\nat 100 win\n",
       [](Player& p) {
         next_tower_battle(p);
         leave_stage(p);
         next_tower_battle(p);
       },
       {"answer  main hero 1", "battle 1 begins", "event   hero 1 not taken", "answer  main hero 2",
        "battle 2 begins"}},
  };
  for (const auto& c : cases) check(c);
}

void click_point(Player& p, Point at) { p.click_at(at.x, at.y); }

TEST(Staging, ThePlayColourPointShowsTheTableOnlyWhenOurHandIsSpent) {
  struct Case {
    const char* name;
    std::string scenario;
    std::function<void(Player&)> steps;
    bool table_colour;
  };
  const std::string table = "start battle\nseat 3 enemy 3\n";
  const Case cases[] = {
      {"our play phase with cards in hand", table + "hand 闪/黑桃3 杀/红桃K", [](Player& p) { p.wait(1100); }, false},
      {"one card, raised", table + "hand 杀/红桃K",
       [](Player& p) {
         p.wait(1100);
         click_point(p, hand_slot_point(1));
       },
       false},
      {"our play phase with an empty hand", table, [](Player& p) { p.wait(1100); }, true},
      {"the last card played", table + "hand 杀/红桃K",
       [](Player& p) {
         p.wait(1100);
         click_point(p, hand_slot_point(1));
         click_point(p, seat_point(3));
         click_point(p, kDialogYes);
       },
       true},
      {"the others' turn, a card in hand", table + "hand 杀/红桃K\nat 0 sha 3", [](Player& p) { p.wait(10); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player p(c.scenario);
    c.steps(p);
    EXPECT_EQ(colour_at(p.frame(), kPlayColourPoint.x, kPlayColourPoint.y) == "23251d", c.table_colour);
  }
  // 取消 still ends our play phase while we hold cards.
  Player p(table + "hand 闪/黑桃3 杀/红桃K");
  p.wait(1100);
  click_point(p, kDialogNo);
  EXPECT_TRUE(p.saw(EntryKind::answer, "请出牌... -> turn ended"));
}

TEST(Staging, AfterEventsFollowOurTurnsOurShaAndOurAnswers) {
  const std::string table = "start battle\nhp 4\nseat 3 enemy 3 项羽\nseat 11 friend 2 刘邦\n";
  const StagedCase cases[] = {
      {"every turn of ours", table + "hand 闪/黑桃3\nafter turn 500 sha 3\ndelay turn 1000\n",
       [](Player& p) {
         p.wait(1600);
         click_point(p, kDialogYes);  // dodged with the 闪
         click_point(p, kDialogNo);   // our turn ends; the next one begins after the opponents
         p.wait(3000);
       },
       {"prompt  请出牌...", "seat 3 项羽 plays 杀 at us", "answer  请出一张闪 -> dodged", "请出牌... -> turn ended",
        "prompt  请出牌...", "seat 3 项羽 plays 杀 at us"}},
      {"the 本回合 notice after our 杀, closed by the click at the 杀's place",
       table + "hand 杀/红桃K 闪/黑桃3\nafter sha 200 prompt notice 本回合你还可以出杀\n",
       [](Player& p) {
         p.wait(1100);
         click_point(p, hand_slot_point(1));
         click_point(p, seat_point(3));
         click_point(p, kDialogYes);
         p.wait(300);
         click_point(p, hand_slot_point(1));  // where the 杀 was: the 闪 moved there
         p.wait(100);
       },
       {"we play 杀 杀/红桃K at seat 3 项羽", "prompt  本回合你还可以出杀",
        "(220,570) card 1 闪/黑桃3", "answer  本回合你还可以出杀 -> closed by a click on the hand"},
       {"raised 闪/黑桃3"}},
      {"a 杀 given in a duel is a 杀 too", table + "hand 杀/红桃K\nat 0 duel 3\nafter sha 100 win\n",
       [](Player& p) {
         p.wait(10);
         click_point(p, kDialogYes);
         p.wait(200);
       },
       {"answer  请出一张杀 -> answered the duel", "event   battle won"}},
      {"yes and no to a question", table + "at 0 prompt yesno 是否发动补刀\nat 2000 prompt confirm 你需要对自己使用药\n"
                                            "after yes 100 duel 3\nafter no 100 win\n",
       [](Player& p) {
         p.wait(10);
         click_point(p, kDialogYes);
         p.wait(200);
         click_point(p, kDialogNo);  // the duel: not answered
         p.wait(2000 - p.now() + 10);
         click_point(p, kDialogNo);
         p.wait(200);
       },
       {"answer  是否发动补刀 -> yes", "seat 3 项羽 duels us", "answer  请出一张杀 -> no", "event   battle won"}},
      {"confirming our own play is no answer to a question",
       table + "hand 杀/红桃K\nafter yes 0 win\nafter no 0 win\n",
       [](Player& p) {
         p.wait(1100);
         click_point(p, hand_slot_point(1));
         click_point(p, seat_point(3));
         click_point(p, kDialogYes);
         click_point(p, kDialogNo);
         p.wait(500);
       },
       {"we play 杀", "请出牌... -> turn ended"}, {"battle won"}},
  };
  for (const auto& c : cases) check(c);
}

}  // namespace
}  // namespace kethra::sim
