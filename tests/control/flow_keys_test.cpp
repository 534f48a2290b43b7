// Every catalogue key of the screen flows names catalogue rows, and the
// lists come out in the order the game's variants are searched.
#include "control/flows/keys.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "resources/catalogue.h"

namespace kethra::control::flows {
namespace {

// The loop takes its keys from kTemplateKeys, so a key added there is covered without a change
// here as long as it has a single region.
TEST(FlowKeys, EveryTemplateKeyFindsItsTemplatesAndRegions) {
  for (const play::TemplateKey& key : keys::kTemplateKeys) {
    SCOPED_TRACE(platform::gbk_to_utf8(play::describe(key)));
    play::TemplateSearch search;
    // A throw ends the whole test at that key, and the keys after it go unchecked. The result is
    // declared outside the macro because the checks below still read it.
    ASSERT_NO_THROW(search = play::find_templates(resources::catalogue(), "R\\", key));
    EXPECT_FALSE(search.path_list.empty());
    // The three second-hero prompts share one list; everything else has one region.
    const bool second_hero = key.routine == keys::kSecondHeroPrompt.routine && key.select == keys::kSecondHeroPrompt.select;
    EXPECT_EQ(search.regions.size(), second_hero ? 3u : 1u);
  }
}

TEST(FlowKeys, ListsAndRegionsAreTheOnesSearched) {
  // A key picks the region as well as the list: kFloorSelectScreen and kFloorBox share both
  // templates and the corner (781, 369), yet one region is 871 by 561 and the other 90 by 192.
  const struct {
    play::TemplateKey key;
    const char* paths;
    int left, top, width, height;
  } cases[] = {
      {keys::kLoginEnter, "R\\图片\\登陆2.bmp|R\\图片\\登陆3.bmp", 0, 0, 792, 1034},
      {keys::kCollect, "R\\图片\\领取1.bmp|R\\图片\\领取2.bmp|R\\图片\\4小时1.bmp|R\\图片\\4小时2.bmp", 0, 0, 792, 1034},
      {keys::kLocateTowerEntrance, "R\\图片\\通天塔1.bmp|R\\图片\\通天塔2.bmp|R\\图片\\通天塔3.bmp", 0, 0, 792, 1034},
      {keys::kLocateMall, "R\\图片\\商城1.bmp|R\\图片\\商城2.bmp", 862, 642, 75, 85},
      {keys::kTowerEntrance, "R\\图片\\通天塔1.bmp|R\\图片\\通天塔2.bmp|R\\图片\\通天塔3.bmp", 6, 110, 140, 174},
      {keys::kFloorSelectScreen, "R\\图片\\通天塔\\层1.bmp|R\\图片\\通天塔\\层2.bmp", 781, 369, 871, 561},
      {keys::kFloorBox, "R\\图片\\通天塔\\层1.bmp|R\\图片\\通天塔\\层2.bmp", 781, 369, 90, 192},
      {keys::kMainHeroPrompt, "R\\图片\\通天塔\\请选择主将1.bmp|R\\图片\\通天塔\\请选择主将2.bmp", 134, 128, 765, 210},
      {keys::kStartGame, "R\\图片\\通天塔\\开始游戏1.bmp|R\\图片\\通天塔\\开始游戏2.bmp", 714, 570, 193, 92},
      {keys::kTeamEntrance, "R\\图片\\组队1.bmp|R\\图片\\组队2.bmp", 756, 639, 80, 76},
      {keys::kQuickStart, "R\\图片\\组队\\快速开始1.bmp|R\\图片\\组队\\快速开始2.bmp", 149, 153, 200, 122},
      {keys::kArenaMatchScreen,
       "R\\图片\\逐鹿台\\开始匹配1.bmp|R\\图片\\逐鹿台\\开始匹配2.bmp|R\\图片\\逐鹿台\\取消匹配1.bmp|"
       "R\\图片\\逐鹿台\\取消匹配2.bmp",
       600, 467, 244, 118},
      {keys::kMatchAgain, "R\\图片\\逐鹿台\\再次匹配1.bmp|R\\图片\\逐鹿台\\再次匹配2.bmp", 375, 335, 125, 360},
      {keys::kStageChallenge, "R\\图片\\闯关刷图\\闯关1.bmp|R\\图片\\闯关刷图\\闯关2.bmp|R\\图片\\通天塔3.bmp", 0, 0, 792,
       1034},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::gbk_to_utf8(play::describe(c.key)));
    // The folder is passed without a backslash while the expected lists start with "R\图片", so the
    // search has to put the separator in.
    const play::TemplateSearch search = play::find_templates(resources::catalogue(), "R", c.key);
    // The whole string is compared, so order counts: 登陆3 ahead of 登陆2 would fail.
    EXPECT_EQ(search.path_list, c.paths);
    // No row of the table is a second-hero prompt, the one kind with three regions, so one region
    // is enough to compare.
    const resources::Region& region = search.region();
    EXPECT_EQ(region.left, c.left);
    EXPECT_EQ(region.top, c.top);
    EXPECT_EQ(region.width, c.width);
    EXPECT_EQ(region.height, c.height);
  }
}

}  // namespace
}  // namespace kethra::control::flows
