// Target choice by the seat marks the practice game draws for a target
// prompt: which seats are clicked, in which order, and what is logged.
#include "battle/seat_marks.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_test_support.h"
#include "bridge/automation_wrapper.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

using testing::ScenarioTable;
using testing::kSeatFoundLine;
using testing::kSeatMissingLine;

struct SeatCase {
  const char* what;
  const char* table;  // seats and the target prompt, shown at 2000 ms
  int mode, count;
  int chosen;
  std::vector<std::string> clicks;
};

const SeatCase kCases[] = {
    {"three enemies, no count: the first in seat order",
     "seat 8 enemy 3\nseat 3 enemy 3\nseat 5 enemy 3\nseat 11 friend 3\nat 2000 prompt target 请选择杀的对象", 0, 1, 1,
     {"(641,45) seat 3"}},
    {"count 2, one enemy: the scan runs on, one chosen",
     "seat 4 enemy 3\nseat 11 friend 3\nat 2000 prompt target 请选择2名角色为目标", 0, 2, 1, {"(586,45) seat 4"}},
    {"count 2, three enemies: the first two",
     "seat 10 enemy 3\nseat 3 enemy 3\nseat 7 enemy 3\nat 2000 prompt target 请选择2名角色为目标", 0, 2, 2,
     {"(641,45) seat 3", "(322,45) seat 7"}},
    {"seats 5 and 6 lie 3 px apart: each chosen on its own",
     "seat 5 enemy 3\nseat 6 enemy 3\nat 2000 prompt target 请选择2名角色为目标", 0, 2, 2,
     {"(438,45) seat 5", "(435,45) seat 6"}},
    {"seats 8 and 9, and 1 and 2",
     "seat 9 enemy 3\nseat 8 enemy 3\nseat 1 enemy 3\nseat 2 enemy 3\nat 2000 prompt target 请选择2名角色为目标",
     0, 2, 2, {"(870,202) seat 1", "(870,192) seat 2"}},
    {"mode 2 looks for enemies like mode 0",
     "seat 8 enemy 3\nseat 11 friend 3\nat 2000 prompt target 请选择杀的对象", 2, 1, 1, {"(233,45) seat 8"}},
    {"a friend mark on a point duel",
     "seat 8 enemy 3\nseat 11 friend 3\nat 2000 prompt target 请选择拼点对象", 1, 1, 1, {"(25,195) seat 11"}},
};

TEST(SeatMarks, ClicksTheMarkedSeatsInSeatOrderUpToTheCount) {
  for (const SeatCase& c : kCases) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.table);
    table.wait_until(2100);
    table.mark();
    EXPECT_EQ(FindSeatMarks(table.session(), c.mode, c.count), c.chosen);
    EXPECT_EQ(table.clicks(), c.clicks) << table.transcript();
    EXPECT_EQ(table.log(), kSeatFoundLine);
    EXPECT_EQ(table.waited(), 300 * c.chosen + 300);
  }
}

// A count of 0 or less is never reached after a click: every mark is taken.
TEST(SeatMarks, CountOfZeroOrLessClicksEveryMarkedSeat) {
  for (int count : {0, -1}) {
    // The point duel marks every living seat; the enemy seats are taken.
    ScenarioTable table("seat 3 enemy 3\nseat 8 enemy 3\nseat 10 enemy 3\nseat 11 friend 3\n"
                        "at 2000 prompt target 请选择拼点对象");
    table.wait_until(2100);
    table.mark();
    // The colours were read before the first click: the game refuses the
    // later seats of its one-seat prompt, yet each is clicked.
    EXPECT_EQ(FindSeatMarks(table.session(), 0, count), 3) << count;
    ASSERT_EQ(table.clicks().size(), 3u) << table.transcript();
    EXPECT_TRUE(table.clicks()[0].starts_with("(641,45)"));
    EXPECT_TRUE(table.clicks()[1].starts_with("(233,45)"));
    EXPECT_TRUE(table.clicks()[2].starts_with("(25,45)"));
  }
}

// No mark of the wanted colour, also with marks of the other one showing:
// one click where the pointer stands, on the card the caller clicked last.
TEST(SeatMarks, NoWantedMarkClicksOnceAtTheUnmovedPointer) {
  const struct {
    const char* what;
    const char* table;
    int mode;
  } cases[] = {
      {"friends wanted, only enemies marked", "seat 8 enemy 3\nseat 11 friend 3\nat 2000 prompt target 请选择杀的对象",
       1},
      {"nothing marked", "seat 8 enemy 3\nseat 11 friend 3\nat 2000 prompt yesno 是否发动沉鱼", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(std::string("hand 杀/黑桃5 闪/红桃3\n") + c.table);
    table.wait_until(2100);
    table.session().automation.MoveTo(315, 570);  // on the second hand card
    table.mark();
    EXPECT_EQ(FindSeatMarks(table.session(), c.mode), 0);
    ASSERT_EQ(table.clicks().size(), 1u) << table.transcript();
    EXPECT_TRUE(table.clicks()[0].starts_with("(315,570)")) << table.clicks()[0];
    EXPECT_EQ(table.log(), kSeatMissingLine);
    EXPECT_EQ(table.waited(), 500);
  }
}

}  // namespace
}  // namespace kethra::battle

namespace kethra::battle {
namespace {

// Exact colours: every seat is read before the first click, and a colour one
// digit off the mark is no mark.
TEST(SeatMarks, ReadsAllSeatsFirstAndComparesColoursExactly) {
  testing::ScriptedComponent table;
  table.set_colour(play::seat_point(4), "370208");
  table.set_colour(play::seat_point(7), "370209");
  table.set_colour(play::seat_point(9), "370209");
  table.set_colour(play::seat_point(12), "8abc63");
  EXPECT_EQ(FindSeatMarks(table.session(), 0, 3), 2);
  EXPECT_EQ(table.colour_reads().size(), 13u);
  const std::vector<std::string> expected = {"move 322,45", "click", "move 230,45", "click"};
  EXPECT_EQ(table.calls(), expected);
}

}  // namespace
}  // namespace kethra::battle
