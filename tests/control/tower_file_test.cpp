/*
 * Checks the text form of the tower list in both directions: rows of five text cells become
 * comma-separated lines, are parsed back, and are then turned into tasks of four hero numbers and
 * a floor. Parsing keeps cells as text, so 甲 or an empty cell comes through unchanged; numbers
 * first appear in the step to tasks. The parser cases come from one table that pairs a file's text
 * with the rows expected from it.
 */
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
  // The empty cell survives parsing as a cell and turns into 0 in this step, so "14,15,16,,6"
  // keeps 6 as the floor instead of letting it slide into the fourth hero's place.
  const std::vector<TowerTask> table = tower_tasks_from(parse_tower_file(text));
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[1], (TowerTask{{14, 15, 16, 0}, 6}));
}

TEST(TowerFile, EmptyListGivesAnEmptyFile) {
  EXPECT_EQ(format_tower_file({}), "");
  EXPECT_TRUE(parse_tower_file("").empty());
}

// `name` becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct ParseCase {
  const char* name;
  std::string file;
  std::vector<TowerRowCells> rows;
};

class TowerFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TowerFileParse, GivesTheRows) { EXPECT_EQ(parse_tower_file(GetParam().file), GetParam().rows); }

// CR LF counts as one line end, and a CR or LF alone is one too. In "5\r\r\n6" the first CR closes
// the row and the CR LF closes an empty line, which adds no row. "6,7,8,,10" has five fields and
// is kept, while "1,2,3" has three and is skipped.
INSTANTIATE_TEST_SUITE_P(
    Lines, TowerFileParse,
    ::testing::Values(
        ParseCase{"TrailingLineEndAddsNoRow", "1,2,3,4,5\r\n", {{"1", "2", "3", "4", "5"}}},
        ParseCase{"LastLineWithoutLineEnd", "1,2,3,4,5\r\n6,7,8,9,10", {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}},
        ParseCase{"EmptyLineInTheMiddleIsSkipped", "1,2,3,4,5\r\n\r\n6,7,8,9,10\r\n",
                  {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}},
        ParseCase{"ShortLineIsSkipped", "1,2,3\r\n6,7,8,9,10\r\n", {{"6", "7", "8", "9", "10"}}},
        ParseCase{"FieldsAfterTheFifthAreDropped", "1,2,3,4,5,6\r\n", {{"1", "2", "3", "4", "5"}}},
        ParseCase{"DoubleByteCellsStayWhole", "甲,乙,3,,5\r\n", {{"甲", "乙", "3", "", "5"}}},
        ParseCase{"LoneLfEndsALine", "1,2,3,4,5\n6,7,8,,10\n", {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "", "10"}}},
        ParseCase{"LoneCrEndsALine", "1,2,3,4,5\r6,7,8,,10\r", {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "", "10"}}},
        ParseCase{"MixedLineEnds", "1,2,3,4,5\n6,7,8,9,10\r\n11,12,13,14,15\r16,17,18,19,20",
                  {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}, {"11", "12", "13", "14", "15"},
                   {"16", "17", "18", "19", "20"}}},
        ParseCase{"CrBeforeCrLfLeavesAnEmptyLine", "1,2,3,4,5\r\r\n6,7,8,9,10\r\n",
                  {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}},
        ParseCase{"LfCrIsTwoLineEnds", "1,2,3,4,5\n\r6,7,8,9,10", {{"1", "2", "3", "4", "5"}, {"6", "7", "8", "9", "10"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A list saved by an editor with LF line ends: every row is read, and the
// next save writes them all back with the program's own line ends.
TEST(TowerFile, AHandEditedListWithLfLineEndsKeepsEveryRowThroughASave) {
  const std::vector<TowerRowCells> rows = parse_tower_file("10,11,12,13,1\n14,15,16,17,2\n");
  EXPECT_EQ(format_tower_file(rows), "10,11,12,13,1\r\n14,15,16,17,2\r\n");
  EXPECT_EQ(tower_tasks_from(rows),
            (std::vector<TowerTask>{TowerTask{{10, 11, 12, 13}, 1}, TowerTask{{14, 15, 16, 17}, 2}}));
}

TEST(TowerFile, FieldsThatAreNotNumbersGiveZeroInTheTable) {
  // Leading digits count: "12abc" gives 12, " 7" skips the blank, and "3.9" stops at the dot and
  // gives 3. "x" and the empty cell offer no digit and give 0, without costing the row its place
  // in the table.
  const std::vector<TowerTask> table = tower_tasks_from({{"x", "12abc", " 7", "", "3.9"}});
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0], (TowerTask{{0, 12, 7, 0}, 3}));
}

}  // namespace
}  // namespace kethra::control
