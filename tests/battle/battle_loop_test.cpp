// Whole battles of the practice game: entry and exit, the prompt written
// once, pop-up windows cleared, the grey table, prompts saved as
// screenshots, and the stop.
#include <gtest/gtest.h>

#include "battle_table_support_a.h"
#include "platform/text.h"
#include "sim/game.h"

namespace kethra::battle {
namespace {

using testing::log_lines;
using testing::occurrences;
using testing::LoopTable;

TEST(BattleLoop, WonBattleIsEnteredAndLeftOnceTheScreenGoes) {
  LoopTable table("at 3000 win\n");
  const BattleOutcome outcome = table.play_battle();
  EXPECT_FALSE(outcome.grey_screen);
  const std::vector<std::string> lines = log_lines(table.log());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "======进入战斗======\r\n");
  EXPECT_EQ(lines.back(), "======退出战斗======\r\n");
  EXPECT_EQ(occurrences(table.log(), "======进入战斗======"), 1);
  EXPECT_EQ(occurrences(table.log(), "请出牌...\r\n"), 1);
  EXPECT_NE(table.game().screen(), sim::Screen::battle);
}

}  // namespace
}  // namespace kethra::battle
