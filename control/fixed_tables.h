// Tables that start-up fills once and runs only read: the card rank template
// lists, the second-hero prompt regions, the seat points and the reward slots.
#pragma once

#include <array>
#include <string>

namespace kethra::control {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A region given as left, top, width, height (ClickTemplate's form).
struct RegionLTWH {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const RegionLTWH&) const = default;
};

// A rectangle given as left, top, right, bottom (Ocr's and Capture's form).
struct RectLTRB {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RectLTRB&) const = default;
};

struct FixedTables {
  // K, Q, J, 10 .. 2, A: each the red face then the black face of the rank.
  std::array<std::string, 13> card_ranks;
  std::array<RegionLTWH, 3> second_hero_regions{};
  std::array<Point, 13> seats{};
  std::array<RectLTRB, 3> reward_slots{};
};

// Template path lists of the card ranks under `resource_folder` (which ends
// with "\"; every piece begins with one, so two meet at the seam).
std::array<std::string, 13> card_rank_table(const std::string& resource_folder);
std::array<RegionLTWH, 3> second_hero_prompt_regions();
std::array<Point, 13> seat_table();
std::array<RectLTRB, 3> reward_slot_table();

}  // namespace kethra::control
