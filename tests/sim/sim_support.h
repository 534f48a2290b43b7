#pragma once
// Helpers for the practice game's tests: a game from scenario text, clicks on
// elements where a search reports them, and a search with the assistant's
// own settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/imaging/bitmap.h"
#include "sim/game.h"

namespace kethra::sim::testing {

// Parses GBK scenario text (source literals are GBK) or fails the test.
Scenario scenario_of(const std::string& text);

// Drives one game on its own time line.
class Player {
 public:
  explicit Player(const std::string& scenario_text) : game_(std::make_unique<Game>(scenario_of(scenario_text))) {}

  Game& game() { return *game_; }
  std::int64_t now() const { return now_; }
  void wait(std::int64_t ms) {
    now_ += ms;
    game_->advance_to(now_);
  }
  // Clicks the element's top-left pixel, the point a search reports.
  void click(std::string_view id, int dx = 0, int dy = 0);
  void click_at(int x, int y) { game_->click(x, y, now_); }
  void key(int vk) { game_->key(vk, now_); }
  imaging::Bitmap frame() { return game_->frame(now_); }
  // The transcript's texts of one kind, in order.
  std::vector<std::string> lines(EntryKind kind) const;
  bool saw(EntryKind kind, const std::string& text) const;

 private:
  std::unique_ptr<Game> game_;  // held by pointer: a player can be returned
  std::int64_t now_ = 0;
};

// The colour "rrggbb" at a point, as the component's GetColor reports it.
std::string colour_at(const imaging::Bitmap& frame, int x, int y);

}  // namespace kethra::sim::testing
