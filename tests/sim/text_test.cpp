// The component's OCR with the assistant's dictionaries reads exactly what
// the game draws: every prompt with 1.txt, every reward with 2.txt and 3.txt.
#include <gtest/gtest.h>

#include "component/imaging/color.h"
#include "component/imaging/ocr.h"
#include "resources/catalogue.h"
#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

using testing::Player;

TEST(Text, EveryPromptIsReadBackWithThePromptDictionary) {
  const auto prompt_ink = *imaging::parse_color_spec("ffd75c-101010|ff3030-000000|7edf1f-000000");
  int read = 0;
  for (const auto& text : resources::catalogue().texts) {
    // Dictionary 0 marks the prompts; entries numbered 1 and 2 are the reward items and counts
    // that the next test takes.
    if (text.dictionary != 0) continue;
    Player p("start battle\nat 0 prompt confirm " + text.text);
    p.wait(10);
    // Looks at the game's own state before its picture, so a scenario that failed to show the
    // prompt stops here and is not taken for a misreading.
    ASSERT_EQ(p.game().battle_view().prompt, text.text);
    auto got = imaging::ocr(p.frame(), kPromptStrip, prompt_ink, 0.9, *resource_looks().prompts);
    EXPECT_EQ(got, text.text);
    ++read;
  }
  // With no prompt in the catalogue the loop would check nothing and the test would still pass.
  EXPECT_GT(read, 0);
}

TEST(Text, EveryRewardIsReadBackSlotBySlotWithTheItemAndCountDictionaries) {
  std::vector<std::string> items, counts;
  for (const auto& text : resources::catalogue().texts) {
    if (text.dictionary == 1) items.push_back(text.text);
    if (text.dictionary == 2) counts.push_back(text.text);
  }
  // Both lists must hold something: no items would leave the loop below without a check, and no
  // counts would make i % counts.size() divide by zero.
  ASSERT_FALSE(items.empty());
  ASSERT_FALSE(counts.empty());
  const auto item_ink = *imaging::parse_color_spec("b3ad74");
  const auto count_ink = *imaging::parse_color_spec("fafa96");
  // Rewards are shown three to a battle: 7 items give batches starting at 0, 3 and 6, the last
  // with a single reward.
  for (std::size_t first = 0; first < items.size(); first += 3) {
    std::string scenario = "start battle\nat 0 win\n";
    std::vector<std::pair<std::string, std::string>> shown;
    for (std::size_t i = first; i < items.size() && i < first + 3; ++i) {
      // Counts are reused when there are fewer of them than items: with 4 counts, item 5 is paired
      // with count 1.
      shown.emplace_back(items[i], counts[i % counts.size()]);
      scenario += "reward " + items[i] + " " + counts[i % counts.size()] + "\n";
    }
    Player p(scenario);
    p.wait(2000);
    ASSERT_EQ(p.game().screen(), Screen::stage_exit);
    auto frame = p.frame();
    for (std::size_t slot = 0; slot < shown.size(); ++slot) {
      // Both readings take the same slot rectangle; only the ink colour and the dictionary tell
      // the item from its count.
      EXPECT_EQ(imaging::ocr(frame, kRewardSlots[slot], item_ink, 0.9, *resource_looks().items), shown[slot].first);
      EXPECT_EQ(imaging::ocr(frame, kRewardSlots[slot], count_ink, 0.9, *resource_looks().counts),
                shown[slot].second);
    }
  }
}

}  // namespace
}  // namespace kethra::sim
