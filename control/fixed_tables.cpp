/*
 * Builds fixed tables by value: image path lists for the card ranks, and screen positions in
 * pixels. The functions share no state, so the order of calls does not matter.
 */
#include "control/fixed_tables.h"

namespace kethra::control {

std::array<std::string, 13> card_rank_table(const std::string& resource_folder) {
  static constexpr std::array<const char*, 13> kRanks = {"K", "Q", "J", "10", "9", "8", "7",
                                                         "6", "5", "4", "3", "2", "A"};
  std::array<std::string, 13> table;
  for (std::size_t i = 0; i < kRanks.size(); ++i) {
    // Two bitmap paths joined by "|", the red face first. Index 0 is K, index 3 is 10 and index 12
    // is A, so a lookup by position relies on the order of kRanks.
    table[i] = resource_folder + "\\图片\\游戏中\\牌\\红" + kRanks[i] + ".bmp|" + resource_folder +
               "\\图片\\游戏中\\牌\\黑" + kRanks[i] + ".bmp";
  }
  return table;
}

std::array<RegionLTWH, 3> second_hero_prompt_regions() {
  return {{{386, 172, 136, 88}, {554, 172, 136, 88}, {721, 172, 136, 88}}};
}

std::array<Point, 13> seat_table() {
  return {{{870, 202},
           {870, 192},
           {641, 45},
           {586, 45},
           {438, 45},
           {435, 45},
           {322, 45},
           {233, 45},
           {230, 45},
           {25, 45},
           {25, 195},
           {25, 205},
           {25, 273}}};
}

std::array<RectLTRB, 3> reward_slot_table() {
  constexpr int kWidth = 66;
  constexpr int kHeight = 86;
  constexpr std::array<Point, 3> kCorners = {{{285, 552}, {350, 552}, {405, 552}}};
  std::array<RectLTRB, 3> slots{};
  for (std::size_t i = 0; i < kCorners.size(); ++i) {
    // The far edges are corner plus size: {285, 552} becomes {285, 552, 351, 638}.
    slots[i] = {kCorners[i].x, kCorners[i].y, kCorners[i].x + kWidth, kCorners[i].y + kHeight};
  }
  return slots;
}

}  // namespace kethra::control
