// The text rules of the battle's prompts: who answers a prompt by its first
// words, how many cards a discard request asks for, which hero names are
// known.
#include <gtest/gtest.h>

#include "battle/battle_loop.h"
#include "battle/hero_recognition.h"
#include "battle/prompt_answers.h"
#include "battle/text_between.h"
#include "platform/text.h"
#include "resources/catalogue.h"

namespace kethra::battle {
namespace {

struct ClassCase {
  const char* prompt;
  PromptClass expected;
};

TEST(ClassifyPrompt, ByTheFirstWords) {
  const ClassCase cases[] = {
      {"请出牌...", PromptClass::request},
      {"请弃置2张手牌", PromptClass::request},
      {"是否发动霸王弓", PromptClass::question},
      {"是否为自己受到的决斗使用无懈可击", PromptClass::question},
      {"【李白】濒死，是否对其使用药", PromptClass::hero},
      {"你需要对自己使用药", PromptClass::need},
      {"本回合你还可以出杀", PromptClass::this_round},
      {"不能主动打出闪", PromptClass::other},
      // Only the leading bytes count: a word further in claims nothing.
      {"你好，请出牌", PromptClass::other},
      {"本", PromptClass::other},
      {"是", PromptClass::other},
      // A lone lead byte is not the start of 请.
      {"\xC7", PromptClass::other},
  };
  for (const ClassCase& c : cases) {
    EXPECT_EQ(ClassifyPrompt(c.prompt), c.expected) << platform::gbk_to_utf8(c.prompt);
  }
}

struct DiscardCase {
  const char* prompt;
  int previous;
  int expected;
};

TEST(DiscardCountOf, FirstDigitFromOneUpElseThePreviousCount) {
  const DiscardCase cases[] = {
      {"请弃置2张手牌", 0, 2},
      {"请弃置6张手牌", 1, 6},
      {"请弃置3张手牌，还需1张", 0, 1},  // 1 is tried before 3
      {"请弃置7张手牌", 4, 4},           // 7 and up keep the count
      {"请弃置手牌", 0, 0},
      {"请弃置手牌", 3, 3},
  };
  for (const DiscardCase& c : cases) {
    EXPECT_EQ(DiscardCountOf(c.prompt, c.previous), c.expected) << platform::gbk_to_utf8(c.prompt);
  }
}

// Every hero prompt the game shows names a known hero.
TEST(HeroNames, EveryNameTheGameShowsIsKnown) {
  int heroes = 0;
  for (const resources::OcrText* text : resources::catalogue().texts_of(0)) {
    if (platform::text_left(text->text, 2) != "【") continue;
    ++heroes;
    const std::string name = TextBetween(text->text, "【", "】");
    EXPECT_TRUE(IsKnownHero(name)) << platform::gbk_to_utf8(name);
  }
  EXPECT_GT(heroes, 0);
}

TEST(HeroNames, OthersAreNot) {
  for (const char* name : {"", "李", "李白白", "刘备 ", "张三", "孙悟空", "曹", "骑兵兵"}) {
    EXPECT_FALSE(IsKnownHero(name)) << platform::gbk_to_utf8(name);
  }
}

}  // namespace
}  // namespace kethra::battle
