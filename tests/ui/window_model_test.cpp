// Rules the model applies as the real controls would: radio groups, list
// rows and the current row, selections, pages, the bounded action log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ui/controls.h"
#include "control/ui/window_model.h"

namespace kethra::control::ui {
namespace {

const ControlSpec& spec(const char* name) { return *find_control(name); }

TEST(WindowModel, CheckingARadioButtonUnchecksOnlyItsOwnGroup) {
  WindowModel model;
  model.set_checked(spec("单选框_逆序"), true);
  model.set_checked(spec("单选框_刷图"), true);
  EXPECT_FALSE(model.checked(spec("单选框_通天塔")));
  EXPECT_TRUE(model.checked(spec("单选框_刷图")));
  // The order group sits inside the mode group and keeps its own choice.
  EXPECT_TRUE(model.checked(spec("单选框_逆序")));
  EXPECT_FALSE(model.checked(spec("单选框_顺序")));
  // The other groups of the window are untouched.
  EXPECT_TRUE(model.checked(spec("单选框2")));
  EXPECT_TRUE(model.checked(spec("单选框3")));
  // A check box has no group.
  model.set_checked(spec("选择框_主城"), true);
  model.set_checked(spec("选择框_市集"), true);
  EXPECT_TRUE(model.checked(spec("选择框_主城")));
}

TEST(WindowModel, SettersReportWhatChanged) {
  WindowModel model;
  const auto changes = model.set_checked(spec("单选框_刷图"), true);
  ASSERT_EQ(changes.size(), 2u);  // the new one and the one it unchecked
  EXPECT_EQ(changes[0].control, &spec("单选框_刷图"));
  EXPECT_EQ(changes[1].control, &spec("单选框_通天塔"));
  EXPECT_TRUE(model.set_checked(spec("单选框_刷图"), true).empty());
  EXPECT_TRUE(model.set_text(spec("标签_提示"), "").empty());
  EXPECT_EQ(model.append_text(spec("编辑框_动作记录"), "a\r\n").at(0).what, Change::What::Appended);
}

// Rows written as "a0", "b0", ... so a test reads which row went where.
std::vector<std::string> row(char tag) {
  std::vector<std::string> cells;
  for (int c = 0; c < 5; ++c) cells.push_back(std::string(1, tag) + std::to_string(c));
  return cells;
}

struct RowCase {
  const char* what;
  int current_before;
  void (*act)(WindowModel&, const ControlSpec&);
  std::string first_cells;  // column 0 of every row after, joined
  int current_after;
};

TEST(WindowModel, ListRowsAndTheCurrentRow) {
  const RowCase cases[] = {
      {"delete -1 changes nothing", 1, [](WindowModel& m, const ControlSpec& c) { m.delete_row(c, -1); }, "a0b0c0", 1},
      {"delete past the end changes nothing", 1, [](WindowModel& m, const ControlSpec& c) { m.delete_row(c, 3); },
       "a0b0c0", 1},
      {"delete the current row leaves none", 1, [](WindowModel& m, const ControlSpec& c) { m.delete_row(c, 1); },
       "a0c0", -1},
      {"delete above the current row follows it", 2,
       [](WindowModel& m, const ControlSpec& c) { m.delete_row(c, 0); }, "b0c0", 1},
      {"delete below the current row keeps it", 0, [](WindowModel& m, const ControlSpec& c) { m.delete_row(c, 2); },
       "a0b0", 0},
      {"insert before the current row follows it", 1,
       [](WindowModel& m, const ControlSpec& c) { m.insert_row(c, 0); }, "a0b0c0", 2},
      {"insert at -1 appends", 1, [](WindowModel& m, const ControlSpec& c) { m.insert_row(c, -1); }, "a0b0c0", 1},
      {"clear leaves no row and none current", 2, [](WindowModel& m, const ControlSpec& c) { m.clear_rows(c); }, "",
       -1},
      {"a current row past the end is none", 0,
       [](WindowModel& m, const ControlSpec& c) { m.set_current_row(c, 7); }, "a0b0c0", -1},
  };
  const ControlSpec& list = spec("超级列表框1");
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    WindowModel model;
    for (char tag : {'a', 'b', 'c'}) model.append_row(list, row(tag));
    model.set_current_row(list, c.current_before);
    c.act(model, list);
    std::string firsts;
    for (int r = 0; r < model.row_count(list); ++r) firsts += model.cell(list, r, 0);
    EXPECT_EQ(firsts, c.first_cells);
    EXPECT_EQ(model.current_row(list), c.current_after);
  }
}

TEST(WindowModel, CellsOutsideTheListReadEmptyAndIgnoreWrites) {
  WindowModel model;
  const ControlSpec& list = spec("超级列表框1");
  int index = -1;
  model.insert_row(list, -1, &index);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(model.set_cell(list, 1, 0, "x").empty());
  EXPECT_TRUE(model.set_cell(list, 0, 5, "x").empty());
  EXPECT_TRUE(model.set_cell(list, -1, 0, "x").empty());
  model.set_cell(list, 0, 4, "30");
  EXPECT_EQ(model.cell(list, 0, 4), "30");
  EXPECT_EQ(model.cell(list, 0, 3), "");
  EXPECT_EQ(model.cell(list, 0, 5), "");
  EXPECT_EQ(model.cell(list, 1, 0), "");
  EXPECT_EQ(model.cell(list, -1, 0), "");
  // A whole row is cut or padded to the five columns.
  model.append_row(list, {"1", "2", "3", "4", "5", "6", "7"});
  model.append_row(list, {"1", "2"});
  EXPECT_EQ(model.rows(list)[1], (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(model.rows(list)[2], (std::vector<std::string>{"1", "2", "", "", ""}));
}

TEST(WindowModel, SelectionAndPageStayInRange) {
  WindowModel model;
  const ControlSpec& combo = spec("组合框1");
  model.set_selection(combo, 12);
  EXPECT_EQ(model.selection(combo), 12);
  model.set_selection(combo, 13);
  EXPECT_EQ(model.selection(combo), kNoSelection);
  model.set_selection(combo, 0);
  EXPECT_EQ(model.selection(combo), 0);
  model.set_page(kPageTower);
  model.set_page(4);
  model.set_page(-1);
  EXPECT_EQ(model.page(), kPageTower);
}

TEST(WindowModel, ActionLogDropsItsOldestWholeLinesPastTheLimit) {
  WindowModel model;
  const ControlSpec& log = spec("编辑框_动作记录");
  // GBK lines of 16 bytes: "出牌——【杀】" is 12 bytes of double-byte characters.
  const std::string line = "出牌——【杀】\r\n";
  const std::size_t lines = WindowModel::kActionLogLimit / line.size() + 10;
  std::vector<Change> last;
  for (std::size_t i = 0; i < lines; ++i) last = model.append_text(log, std::to_string(i % 10) + line);
  const std::string text = model.text(log);
  EXPECT_LE(text.size(), WindowModel::kActionLogLimit);
  EXPECT_GE(text.size(), WindowModel::kActionLogLimit / 2 - 2 * line.size());
  // Whole lines only: it starts with a digit and ends with the newest line.
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(text[0] >= '0' && text[0] <= '9');
  EXPECT_EQ(text.substr(text.size() - line.size() - 1), std::to_string((lines - 1) % 10) + line);
  // Setting a text longer than the limit keeps its tail on a character boundary.
  std::string one_line;
  while (one_line.size() <= WindowModel::kActionLogLimit) one_line += "杀";
  model.set_text(log, "x" + one_line);
  const std::string kept = model.text(log);
  EXPECT_LE(kept.size(), WindowModel::kActionLogLimit);
  EXPECT_EQ(kept.size() % 2, 0u);
  EXPECT_EQ(kept.substr(0, 2), "杀");
}

// A newest line longer than what the log keeps is cut on a character
// boundary, never dropped with the old lines.
TEST(WindowModel, ActionLogKeepsTheTailOfAnOverlongNewestLine) {
  WindowModel model;
  const ControlSpec& log = spec("编辑框_动作记录");
  model.append_text(log, "======进入战斗======\r\n");
  std::string long_line;
  while (long_line.size() < WindowModel::kActionLogLimit) long_line += "杀";
  long_line += "\r\n";
  model.append_text(log, long_line);
  const std::string kept = model.text(log);
  EXPECT_GE(kept.size(), WindowModel::kActionLogLimit / 2 - 2);
  EXPECT_LE(kept.size(), WindowModel::kActionLogLimit / 2);
  EXPECT_EQ(kept.substr(0, 2), "杀");
  EXPECT_EQ(kept.substr(kept.size() - 4), "杀\r\n");
  // The next line follows it.
  model.append_text(log, "出牌——【杀】\r\n");
  EXPECT_EQ(model.text(log), kept + "出牌——【杀】\r\n");
}

TEST(WindowModel, PrintsItselfAsText) {
  WindowModel model;
  model.append_row(spec("超级列表框1"), {"10", "11", "12", "", "30"});
  model.set_tip(spec("单选框3"), "选择此项，不使用补刀技能！");
  const std::string text = model.to_text();
  // UTF-8 for the terminal, whatever the program's own text is.
  for (const char* expected :
       {"SorvaneKethra\xE8\xBE\x85\xE5\x8A\xA9",                      // "辅助"
        "\xE6\x8C\x89\xE9\x92\xAE_\xE5\x90\xAF\xE5\x8A\xA8  [button]",  // "按钮_启动"
        "(disabled)", "(checked)", "selection 5", "1 rows, current -1",
        "row 0: [10] [11] [12] [] [30]", "page 2", "(shown)"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
}

}  // namespace
}  // namespace kethra::control::ui
