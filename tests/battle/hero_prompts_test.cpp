// The prompts that name a hero in brackets: names in and out of the table
// against the practice game, answered by the 药 setting alone.
#include <gtest/gtest.h>

#include "battle_table_support_a.h"
#include "platform/text.h"

namespace kethra::battle {
namespace {

using testing::expect_clicks;
using testing::LoopTable;
using testing::utf8;

struct HeroRow {
  const char* name;
  const char* prompt;
  const char* kind;  // how the game asks: confirm shows 确定 / 取消, notice no button
  bool heal;         // the 药 setting
  std::vector<std::string> clicks;
  std::vector<std::string> log;
  bool screenshot;  // saved as prompt + "_02.bmp"
};

class HeroPrompt : public ::testing::TestWithParam<HeroRow> {};

TEST_P(HeroPrompt, IsAnsweredByTheMedicineSetting) {
  const HeroRow& row = GetParam();
  play::RunSettings settings;
  settings.heal_others = row.heal;
  LoopTable table(std::string("delay prompt_timeout 3000\nat 0 prompt ") + row.kind + " " + row.prompt +
                          "\nat 5000 win\n",
                      settings);
  table.play_battle();
  const std::vector<std::string> clicks = table.clicks_between(row.prompt, "请出牌...");
  // A notice stays until the game takes it away and is answered in every pass.
  expect_clicks(std::vector<std::string>(clicks.begin(), clicks.begin() + std::min(clicks.size(), row.clicks.size())),
                row.clicks);
  const std::vector<std::string> log = table.log_lines_after(row.prompt);
  EXPECT_EQ(utf8(std::vector<std::string>(log.begin(), log.begin() + std::min(log.size(), row.log.size()))),
            utf8(row.log));
  EXPECT_EQ(clicks.empty(), row.clicks.empty());
  const std::vector<std::string> expected =
      row.screenshot ? std::vector<std::string>{std::string(row.prompt) + "_02.bmp"} : std::vector<std::string>{};
  EXPECT_EQ(utf8(table.screenshots()), utf8(expected));
}

const HeroRow kHeroRows[] = {
    {"KnownHeroHealed", "【李白】濒死，是否对其使用药", "confirm", true, {"(585,482) button.confirm"},
     {" 【确定】\r\n"}, false},
    {"KnownHeroNotHealed", "【李白】濒死，是否对其使用药", "confirm", false, {"(690,490) button.cancel"},
     {"【取消】【否】\r\n"}, false},
    {"UnitOfTheTable", "【轻车骑兵】濒死，是否对其使用药", "confirm", false, {"(690,490) button.cancel"},
     {"【取消】【否】\r\n"}, false},
    {"UnknownNameIsSavedThenAnswered", "【李世白】濒死，是否对其使用药", "confirm", true,
     {"(585,482) button.confirm"}, {" 【确定】\r\n"}, true},
    {"NoClosingBracketIsSaved", "【李白濒死，是否对其使用药", "confirm", false, {"(690,490) button.cancel"},
     {"【取消】【否】\r\n"}, true},
    {"HealingWithoutConfirmButtonDeclines", "【李白】濒死，是否对其使用药", "notice", true, {"(690,490) table"},
     {" 未找到【确定】按钮！\r\n", "【取消】【否】\r\n"}, false},
    {"NoMedicineQuestionIsLeftAlone", "【李白】濒死", "notice", true, {}, {}, false},
};

INSTANTIATE_TEST_SUITE_P(Rows, HeroPrompt, ::testing::ValuesIn(kHeroRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kethra::battle
