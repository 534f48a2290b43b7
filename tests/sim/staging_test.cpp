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

}  // namespace
}  // namespace kethra::sim
