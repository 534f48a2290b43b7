// The window of the game paints only when the picture changed: an idle game
// costs next to nothing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

// The frames the window's 40 ms timer paints over one minute of the game,
// with `during` run at every tick (what the assistant or the user does then).
int paints_over_a_minute(const std::string& scenario, std::function<void(Game&, std::int64_t)> during) {
  Game game(testing::scenario_of(scenario));
  PaintSchedule paints(game);
  int painted = 0;
  for (std::int64_t t = 0; t <= 60000; t += 40) {
    if (during) during(game, t);
    if (paints.tick(t)) {
      ++painted;
      game.frame(t);
    }
  }
  return painted;
}

TEST(Paint, TheWindowPaintsOnlyWhenThePictureChanged) {
  const auto* hall = find_placement("city.hall");
  struct Case {
    const char* name;
    const char* scenario;
    std::function<void(Game&, std::int64_t)> during;
    int paints;
  };
  const Case cases[] = {
      {"an idle city", "start city", nullptr, 1},
      {"an idle city the assistant polls every 300 ms", "start city",
       [](Game& g, std::int64_t t) {
         if (t % 280 != 0) return;
         g.note_capture({0, 0, 792, 1034}, t);
         g.note_search({"图片\\主城1.bmp"}, {0, 0, 792, 1034}, 1, t);
       },
       1},
      {"a pop-up opens", "start city\npopup promo 30000", nullptr, 2},
      {"the pointer over the hall and away again", "start city",
       [hall](Game& g, std::int64_t t) {
         if (t == 10000) g.move_to(hall->x + 2, hall->y + 2, t);
         if (t == 20000) g.move_to(1, 1, t);
       },
       3},
      {"an idle login screen", "start login", nullptr, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(paints_over_a_minute(c.scenario, c.during), c.paints) << c.name;
}

}  // namespace
}  // namespace kethra::sim
