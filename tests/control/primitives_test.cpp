/*
 * Checks the search, click, delay and hero-grid helpers against a fake game screen on a virtual
 * clock, so pauses are measured exactly and take no real waiting. The shared fixture binds the
 * assistant to the fake game; a test then draws templates on the screen, calls a helper, and
 * compares its return value, the recorded mouse events, the captured rectangle and the elapsed
 * milliseconds. Parameterised suites cover the search rectangle, the matching settings, the leave
 * button and the hero cells. Two plain tests cover hit-list parsing and grid arithmetic, which
 * need no window.
 */
#include "control/primitives.h"

#include <gtest/gtest.h>

#include "control/binding.h"
#include "control/ui/window.h"
#include "control_test_support.h"

namespace kethra::control {
namespace {

using testing::FakeGame;
using testing::HostSandbox;
using testing::OpenedAssistant;

// Member order matters: context and screen are references into assistant and game, so those two
// must be constructed first. Moving either reference above its owner would bind it to an object
// that does not exist yet.
class Primitives : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  FakeGame game;
  OpenedAssistant assistant;
  RunContext& context = assistant.context();
  testing::FakeScreen& screen = *game.screen;

  void SetUp() override {
    BindGameWindow(context);
    // A fatal failure in SetUp makes the framework skip the test body, so no helper runs against
    // an unbound window.
    ASSERT_EQ(assistant.window().text(ui::kStatusLabel), kBoundText);
  }
  // Places a template under the resource folder and returns its path list entry.
  std::string place(const std::string& name, int x, int y, int seed) {
    const std::string path = context.resource_folder + "\\图片\\" + name + ".bmp";
    screen.place_template(path, x, y, seed);
    return path;
  }
  std::int64_t now() { return sandbox.clock->now_ms(); }
};

// The two rectangles use different forms: area holds left, top, width and height, while searched
// holds left, top, right and bottom. So {10, 20, 100, 50} becomes {10, 20, 110, 70}. Without a
// width or height, the right or bottom edge stays at 792 or 1034, even when left is given.
struct AreaCase {
  const char* name;
  SearchArea area;
  std::array<int, 4> searched;
};

class ClickTemplateArea : public Primitives, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ClickTemplateArea, SearchesTheRectangle) {
  const std::string list = place("甲", 40, 40, 1);
  ClickTemplate(context, GetParam().area, list, 0, 0, 1);
  ASSERT_FALSE(screen.captures().empty());
  EXPECT_EQ(screen.captures().back(), GetParam().searched);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, ClickTemplateArea,
    ::testing::Values(AreaCase{"NoEdgesGiven", {}, {0, 0, 792, 1034}},
                      AreaCase{"WidthAndHeightOnly", {std::nullopt, std::nullopt, 100, 50}, {0, 0, 100, 50}},
                      AreaCase{"AllFour", {10, 20, 100, 50}, {10, 20, 110, 70}},
                      AreaCase{"LeftOnly", {30, std::nullopt, std::nullopt, std::nullopt}, {30, 0, 792, 1034}},
                      AreaCase{"TopAndHeight", {std::nullopt, 5, std::nullopt, 60}, {0, 5, 792, 65}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Primitives, FindOnlyCountsWithoutClickOrPause) {
  const std::string list = place("甲", 100, 100, 1) + "|" + place("乙", 300, 100, 2);
  const std::int64_t start = now();
  // The final argument 1 selects the find-only form, which returns the hit count, here one per
  // template, and leaves the clock, mouse and last_click alone.
  EXPECT_EQ(ClickTemplate(context, {}, list, 0, 0, 1), 2);
  EXPECT_EQ(now(), start);
  EXPECT_TRUE(screen.events().empty());
  EXPECT_EQ(context.last_click, (Point{0, 0}));
}

TEST_F(Primitives, ClickingFormClicksOnlyTheFirstHitAtTheOffsetAndPauses) {
  // The first list entry lies lowest on the screen, so the expected click shows that list order
  // decides between templates, not screen position. Its point 100,400 plus the offset 20,-120
  // gives 120,280. The return value still counts the two hits that were not clicked.
  const std::string list =
      place("甲", 100, 400, 1) + "|" + place("乙", 300, 100, 2) + "|" + place("丙", 500, 100, 3);
  const std::int64_t start = now();
  EXPECT_EQ(ClickTemplate(context, {}, list, 20, -120), 3);
  EXPECT_EQ(now() - start, 600);
  EXPECT_EQ(screen.events(), (std::vector<std::string>{"move 120,280", "click 120,280"}));
  EXPECT_EQ(context.last_click, (Point{120, 280}));
}

TEST_F(Primitives, MissPausesOnceAndLeavesTheLastClickPoint) {
  // A nonzero starting point lets the test tell an untouched value from one reset to 0,0.
  context.last_click = {7, 8};
  const std::string list = context.resource_folder + "\\图片\\无.bmp";
  // This template is on the screen, but its x of 900 lies beyond the default right edge of 792, so
  // it counts as a miss. With two missing entries the pause is still 300 ms in total, not 300 per
  // entry.
  place("别处", 900, 900, 4);
  const std::int64_t start = now();
  EXPECT_EQ(ClickTemplate(context, {}, list + "|" + context.resource_folder + "\\图片\\别处.bmp"), 0);
  EXPECT_EQ(now() - start, 300);
  EXPECT_TRUE(screen.events().empty());
  EXPECT_EQ(context.last_click, (Point{7, 8}));
}

TEST_F(Primitives, FailedClicksAreRepeatedUntilOneWorks) {
  const std::string list = place("甲", 50, 60, 1);
  screen.fail_next_clicks(3);
  EXPECT_EQ(ClickTemplate(context, {}, list), 1);
  // Three failures plus the click that works make four attempts.
  EXPECT_EQ(screen.click_attempts(), 4);
  EXPECT_EQ(screen.events().back(), "click 50,60");
}

TEST_F(Primitives, ClickLoopEndsWhenTheWindowIsGone) {
  const std::string list = place("甲", 50, 60, 1);
  // The failure count is far larger than the loop should reach, so a successful click cannot be
  // what ends it.
  screen.fail_next_clicks(1'000'000);
  screen.on_click_attempt = [&](int attempt) {
    if (attempt == 5) platform::host_close_window(game.window);
  };
  // The result is the number of hits found, so it stays 1 although no click succeeded.
  EXPECT_EQ(ClickTemplate(context, {}, list), 1);
  EXPECT_LT(screen.click_attempts(), 10);
}

TEST_F(Primitives, ClickLoopEndsAtOnceWhenStopped) {
  const std::string list = place("甲", 50, 60, 1);
  screen.fail_next_clicks(1'000'000);
  screen.on_click_attempt = [&](int attempt) {
    if (attempt == 3) context.window_closing.request_stop();
  };
  const std::int64_t start = now();
  // A stop leaves by exception rather than by return value, which also skips the pause after a
  // click; the clock check below relies on that.
  EXPECT_THROW(ClickTemplate(context, {}, list), platform::StopRequested);
  EXPECT_EQ(screen.click_attempts(), 3);
  EXPECT_EQ(now(), start);
}

// The fixed search settings reach the component: colour tolerance 0x10 per
// channel, similarity 1.0 (every pixel), direction 2 (right to left, top to
// bottom, so of two equal hits on one row the right one is clicked).
struct SearchSettingsCase {
  const char* name;
  int tint;           // added to (or taken from) each channel of the drawn copy
  int tinted_pixels;  // how many pixels of its first row get the tint
  int hits;
  const char* clicked;
};

class ClickTemplateSettings : public Primitives, public ::testing::WithParamInterface<SearchSettingsCase> {};

TEST_P(ClickTemplateSettings, ToleranceSimilarityAndDirection) {
  const std::string list = place("甲", 100, 200, 5);
  // The same path and seed draw a second copy of one template, so a single list entry can give two
  // hits. The tint goes on this right-hand copy; when it no longer matches, the count drops to 1
  // and the click moves to 100,200.
  place("甲", 400, 200, 5);
  screen.tint(400, 200, GetParam().tinted_pixels, GetParam().tint);
  EXPECT_EQ(ClickTemplate(context, {}, list), GetParam().hits);
  EXPECT_EQ(screen.events().back(), GetParam().clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Fixed, ClickTemplateSettings,
    ::testing::Values(SearchSettingsCase{"RightHitFirst", 0, 0, 2, "click 400,200"},
                      SearchSettingsCase{"WithinTolerance", 0x10, 12, 2, "click 400,200"},
                      SearchSettingsCase{"OneStepBeyondTolerance", 0x11, 12, 1, "click 100,200"},
                      SearchSettingsCase{"OnePixelOffIsNoMatch", 0x40, 1, 1, "click 100,200"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Primitives, TemplateListPutsEachPathUnderTheResourceFolder) {
  const std::string list = template_list(context, {"\\图片\\通天塔\\开始挑战1.bmp", "\\图片\\通天塔\\开始挑战2.bmp"});
  EXPECT_EQ(list, "C:\\temp\\\\图片\\通天塔\\开始挑战1.bmp|C:\\temp\\\\图片\\通天塔\\开始挑战2.bmp");
  // The component takes the doubled backslash at the seam.
  screen.place_template(context.resource_folder + "图片\\通天塔\\开始挑战2.bmp", 60, 70, 3);
  EXPECT_EQ(ClickTemplate(context, {}, list, 0, 0, 1), 1);
}

TEST(HitList, EntriesWithoutXAndYAreNoHits) {
  EXPECT_EQ(parse_hit_list(""), std::vector<Point>{});
  EXPECT_EQ(parse_hit_list("0,10,20|1,30,40"), (std::vector<Point>{{10, 20}, {30, 40}}));
  // An entry reads as index, x, y. With two fields it is dropped, and a fourth field is ignored.
  EXPECT_EQ(parse_hit_list("0,10|1,30,40,9"), (std::vector<Point>{{30, 40}}));
  EXPECT_EQ(parse_hit_list("garbage"), std::vector<Point>{});
}

TEST_F(Primitives, DelayPumpingWaitsOnTheClockAndRunsTheWindowsTasks) {
  bool ran = false;
  assistant.window().post([&] { ran = true; });
  const std::int64_t start = now();
  EXPECT_TRUE(DelayPumping(context, 100));
  EXPECT_EQ(now() - start, 100);
  EXPECT_TRUE(ran);

  context.window_closing.request_stop();
  // The stop is noticed before any waiting, so the total stays at the 100 ms of the first call.
  EXPECT_THROW(DelayPumping(context, 100), platform::StopRequested);
  EXPECT_EQ(now() - start, 100);
}

struct LeaveCase {
  bool button_shown;
  bool running;
  int expected;
};

class LeaveButton : public Primitives, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveButton, FoundOnlyWhileRunning) {
  if (GetParam().button_shown) {
    screen.place_template(context.resource_folder + "\\图片\\游戏中\\离开1_2.bmp", 970, 30, 9);
  }
  context.running = GetParam().running;
  const std::int64_t start = now();
  // With running false the result is 0 even when the button is drawn, yet the capture check below
  // still expects the button's rectangle to have been searched.
  EXPECT_EQ(CheckLeaveButton(context), GetParam().expected);
  EXPECT_EQ(screen.captures().back(), (std::array<int, 4>{958, 25, 1025, 66}));
  EXPECT_TRUE(screen.events().empty());
  EXPECT_EQ(now(), start);  // find-only: no pause, found or not
}

INSTANTIATE_TEST_SUITE_P(States, LeaveButton,
                         ::testing::Values(LeaveCase{true, true, 1}, LeaveCase{true, false, 0},
                                           LeaveCase{false, true, 0}, LeaveCase{false, false, 0}));

struct HeroCase {
  int number;
  Point point;
};

class HeroCell : public Primitives, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(HeroCell, ClicksTheCellAndWaits) {
  const std::int64_t start = now();
  ClickHeroCell(context, GetParam().number);
  const std::string at = std::to_string(GetParam().point.x) + "," + std::to_string(GetParam().point.y);
  EXPECT_EQ(screen.events(), (std::vector<std::string>{"move " + at, "click " + at}));
  EXPECT_EQ(now() - start, 800);
}

// The cells form rows of 14, 54 pixels apart across and 72 down, starting at 170,358. Number 14 is
// at 170 + 13 * 54 = 872, and 15 wraps to x 170 on the row at 430.
INSTANTIATE_TEST_SUITE_P(Numbers, HeroCell,
                         ::testing::Values(HeroCase{1, {170, 358}}, HeroCase{13, {818, 358}},
                                           HeroCase{14, {872, 358}}, HeroCase{15, {170, 430}},
                                           HeroCase{28, {872, 430}}, HeroCase{29, {170, 502}}));

TEST(HeroCellPoint, NumbersFarBeyondTheGridStayInRange) {
  // The column is still exact: 2147483646 is divisible by 14, which gives the first column, x 170.
  // The row's y would overflow an int, so it is held at the largest int value.
  EXPECT_EQ(hero_cell_point(2'147'483'647), (Point{170, 2'147'483'647}));
  EXPECT_EQ(hero_cell_point(2'147'483'646), (Point{872, 2'147'483'647}));
}

TEST_F(Primitives, HeroNumberBelowOneClicksNothing) {
  ClickHeroCell(context, 0);
  ClickHeroCell(context, -3);
  EXPECT_TRUE(screen.events().empty());
}

}  // namespace
}  // namespace kethra::control
