#include "control/tower_file.h"

#include <gtest/gtest.h>

namespace kethra::control {
namespace {

TEST(TowerFile, RowsWithAnEmptyFourthHeroRoundTrip) {
  const std::vector<TowerRowCells> rows = {
      {"10", "11", "12", "13", "5"}, {"14", "15", "16", "", "6"}, {"1", "2", "3", "4", "7"}};
  const std::string text = format_tower_file(rows);
  EXPECT_EQ(text, "10,11,12,13,5\r\n14,15,16,,6\r\n1,2,3,4,7\r\n");
  EXPECT_EQ(parse_tower_file(text), rows);
  const std::vector<TowerTask> table = tower_tasks_from(parse_tower_file(text));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1], (TowerTask{{14, 15, 16, 0}, 6}));
}

TEST(TowerFile, EmptyListGivesAnEmptyFile) {
  EXPECT_EQ(format_tower_file({}), "");
  EXPECT_TRUE(parse_tower_file("").empty());
}

struct ParseCase {
  const char* name;
  std::string file;
  std::vector<TowerRowCells> rows;
};

class TowerFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TowerFileParse, GivesTheRows) { EXPECT_EQ(parse_tower_file(GetParam().file), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Lines, TowerFileParse,
    ::testing::Values(
        ParseCase{"TrailingLineEndAddsNoRow", "1,2,3,4,5\r\n", {{"1", "2", "3", "4", "5"}}},
        ParseCase{"LastLineWithoutLineEnd", "1,2,3,4,5\r\n6,7,8,9,10", {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}},
        ParseCase{"EmptyLineInTheMiddleIsSkipped", "1,2,3,4,5\r\n\r\n6,7,8,9,10\r\n",
                  {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}},
        ParseCase{"ShortLineIsSkipped", "1,2,3\r\n6,7,8,9,10\r\n", {{"6", "7", "8", "9", "10"}}},
        ParseCase{"FieldsAfterTheFifthAreDropped", "1,2,3,4,5,6\r\n", {{"1", "2", "3", "4", "5"}}},
        ParseCase{"DoubleByteCellsStayWhole", "甲,乙,3,,5\r\n", {{"甲", "乙", "3", "", "5"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerFile, FieldsThatAreNotNumbersGiveZeroInTheTable) {
  const std::vector<TowerTask> table = tower_tasks_from({{"x", "12abc", " 7", "", "3.9"}});
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0], (TowerTask{{0, 12, 7, 0}, 3}));
}

}  // namespace
}  // namespace kethra::control
