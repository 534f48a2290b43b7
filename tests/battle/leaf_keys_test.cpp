// Every catalogue key of the buttons, the 杀 sources, the aimed-card answers
// and the stage exit names catalogue rows: a misspelt routine or caption
// fails here, not in the game.
#include "battle/leaf_keys.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "resources/catalogue.h"

namespace kethra::battle {
namespace {

TEST(BattleLeafKeys, EveryTemplateKeyFindsItsTemplatesAndOneRegion) {
  for (const play::TemplateKey& key : keys::kTemplateKeys) {
    SCOPED_TRACE(platform::gbk_to_utf8(play::describe(key)));
    play::TemplateSearch search;
    ASSERT_NO_THROW(search = play::find_templates(resources::catalogue(), "R\\", key));
    EXPECT_FALSE(search.path_list.empty());
    EXPECT_EQ(search.regions.size(), 1u);
  }
}

TEST(BattleLeafKeys, RewardTextsAreReadInEverySlot) {
  for (const play::TextKey& key : keys::kTextKeys) {
    SCOPED_TRACE(platform::gbk_to_utf8(play::describe(key)));
    play::TextArea area;
    ASSERT_NO_THROW(area = play::find_text_area(resources::catalogue(), key));
    EXPECT_EQ(area.regions.size(), static_cast<std::size_t>(keys::kRewardSlots));
    EXPECT_EQ(area.dictionary, key.dictionary);
  }
}

// The order of a list decides which variant is clicked when both show.
TEST(BattleLeafKeys, ListsPutTheFirstVariantFirst) {
  const struct {
    play::TemplateKey key;
    const char* paths;
  } cases[] = {
      {keys::kConfirmButton, "R\\图片\\游戏中\\确定1.bmp|R\\图片\\游戏中\\确定2.bmp"},
      {keys::kGroupCancelButton, "R\\图片\\游戏中\\群_取消1.bmp|R\\图片\\游戏中\\群_取消2.bmp"},
      {keys::kPlaySha.red_card, "R\\图片\\游戏中\\牌\\方片.bmp|R\\图片\\游戏中\\牌\\红桃.bmp"},
      {keys::kCanPlaySha.luyeqiang, "R\\图片\\游戏中\\技能\\芦叶枪1.bmp"},
      {keys::kLeaveTowerConfirm, "R\\图片\\游戏中\\离开塔2_1.bmp|R\\图片\\游戏中\\离开塔2_2.bmp"},
      {keys::kStageExitButton, "R\\图片\\通天塔\\退出关卡1.bmp|R\\图片\\通天塔\\退出关卡2.bmp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(play::find_templates(resources::catalogue(), "R", c.key).path_list, c.paths)
        << platform::gbk_to_utf8(play::describe(c.key));
  }
}

}  // namespace
}  // namespace kethra::battle
