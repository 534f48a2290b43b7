/*
 * Builds a game from scenario text, turns element names into click points and reads the transcript
 * and the pixels back for the tests.
 */
#include "tests/sim/sim_support.h"

#include <cstdio>

#include "tests/practice/transcript_reading.h"

namespace kethra::sim::testing {

Scenario scenario_of(const std::string& text) {
  auto parsed = parse_scenario(text);
  EXPECT_TRUE(parsed.scenario) << parsed.error;
  // A bad text fails the test through EXPECT, yet a default Scenario is returned so the caller can
  // go on.
  return parsed.scenario ? *parsed.scenario : Scenario{};
}

void Player::click(std::string_view id, int dx, int dy) {
  // The place comes from the placement table, not from the screen, so a hidden element's spot can
  // be clicked too.
  const Placement* p = find_placement(id);
  ASSERT_NE(p, nullptr) << id;
  game_->click(p->x + dx, p->y + dy, now_);
}

std::vector<std::string> Player::lines(EntryKind kind) const {
  return kethra::testing::entries_of(game_->transcript(), kind);
}

bool Player::saw(EntryKind kind, const std::string& text) const {
  for (const auto& line : lines(kind))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::string colour_at(const imaging::Bitmap& frame, int x, int y) {
  const auto& p = frame.at(x, y);
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", p.r, p.g, p.b);
  return text;
}

}  // namespace kethra::sim::testing
