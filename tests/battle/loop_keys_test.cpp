// Every catalogue key of the battle loop and its answers names catalogue
// rows: a misspelt routine or caption fails here, not in the game.
#include "battle/loop_keys.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "resources/catalogue.h"

namespace kethra::battle {
namespace {

TEST(BattleLoopKeys, EveryTemplateKeyFindsItsTemplatesAndOneRegion) {
  for (const play::TemplateKey& key : keys::kLoopTemplateKeys) {
    SCOPED_TRACE(platform::gbk_to_utf8(play::describe(key)));
    play::TemplateSearch search;
    ASSERT_NO_THROW(search = play::find_templates(resources::catalogue(), "R\\", key));
    EXPECT_FALSE(search.path_list.empty());
    EXPECT_EQ(search.regions.size(), 1u);
  }
}

TEST(BattleLoopKeys, EveryTextKeyFindsItsArea) {
  for (const play::TextKey& key : keys::kLoopTextKeys) {
    SCOPED_TRACE(platform::gbk_to_utf8(play::describe(key)));
    play::TextArea area;
    ASSERT_NO_THROW(area = play::find_text_area(resources::catalogue(), key));
    EXPECT_EQ(area.regions.size(), 1u);
  }
}

// The rank table runs from K down to the ace, each rank's red face before
// its black face.
TEST(BattleLoopKeys, CardRanksRunFromKingToAceRedBeforeBlack) {
  const char* expected[] = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"};
  ASSERT_EQ(std::size(keys::kCardRanks), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const std::string rank = expected[i];
    EXPECT_EQ(play::find_templates(resources::catalogue(), "R", keys::kCardRanks[i]).path_list,
              "R\\图片\\游戏中\\牌\\红" + rank + ".bmp|R\\图片\\游戏中\\牌\\黑" + rank + ".bmp")
        << "rank index " << i + 1;
  }
}

}  // namespace
}  // namespace kethra::battle
