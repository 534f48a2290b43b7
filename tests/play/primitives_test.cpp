/*
 * Runs the search, click and wait primitives of a session against a fake game window and compares
 * what they leave behind: the returned count, the rectangle captured, the pointer events, the last
 * click point and the time on the virtual clock. The fixture binds the window before a test body
 * runs; the body then places templates, may make clicks fail or request the stop, and calls the
 * primitive. Searching the fake screen takes no clock time, so pauses are compared to the exact
 * millisecond. Hit list parsing and the arithmetic of far hero cells are tested without a window.
 */
#include "play/primitives.h"

#include <gtest/gtest.h>

#include "platform/threads.h"
#include "tests/host_game/host_game.h"
#include "tests/play/bound_session.h"

namespace kethra::play {
namespace {

using kethra::testing::FakeGame;
using kethra::testing::FakeScreen;
using kethra::testing::HostSandbox;

// The order of the members matters: bound is built from the sandbox's clock, so the sandbox must
// come first and outlive it, and session and screen are references into bound and game.
class Primitives : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  FakeGame game;
  testing::BoundSession bound{*sandbox.clock};
  Session& session = bound.session;
  FakeScreen& screen = *game.screen;

  // A fatal failure inside bind returns from bind only, but googletest skips the test body once
  // SetUp has recorded one, so no test runs on an unbound window.
  void SetUp() override { bound.bind(game.window); }
  // Places a template under the resource folder and returns its path list entry.
  std::string place(const std::string& name, int x, int y, int seed) {
    // The folder already ends with a backslash, so the entry gets the same doubled seam as the
    // paths of a catalogue key.
    const std::string path = session.resource_folder + "\\图片\\" + name + ".bmp";
    screen.place_template(path, x, y, seed);
    return path;
  }
  std::int64_t now() { return sandbox.clock->now_ms(); }
};

struct AreaCase {
  const char* name;
  SearchArea area;
  // Left, top, right and bottom, whereas the area above is given as left, top, width and height.
  std::array<int, 4> searched;
};

class ClickTemplateArea : public Primitives, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ClickTemplateArea, SearchesTheRectangle) {
  const std::string list = place("甲", 40, 40, 1);
  ClickTemplate(session, GetParam().area, list, 0, 0, 1);
  ASSERT_FALSE(screen.captures().empty());
  EXPECT_EQ(screen.captures().back(), GetParam().searched);
}

// A missing left or top counts as 0. A missing width or height means up to the edge at 792 or
// 1034, not that many pixels: a left of 30 alone still ends at 792. A given height is added to the
// top, 5 + 60 = 65.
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
  EXPECT_EQ(ClickTemplate(session, {}, list, 0, 0, 1), 2);
  EXPECT_EQ(now(), start);
  EXPECT_TRUE(screen.events().empty());
  EXPECT_EQ(session.last_click, (Point{0, 0}));
}

// All three hits are counted, but only 甲, the first of the list, is clicked, though the others
// stand higher and further right. The offset gives 100 + 20 = 120 and 400 - 120 = 280.
TEST_F(Primitives, ClickingFormClicksOnlyTheFirstHitAtTheOffsetAndPauses) {
  const std::string list =
      place("甲", 100, 400, 1) + "|" + place("乙", 300, 100, 2) + "|" + place("丙", 500, 100, 3);
  const std::int64_t start = now();
  EXPECT_EQ(ClickTemplate(session, {}, list, 20, -120), 3);
  EXPECT_EQ(now() - start, 600);
  EXPECT_EQ(screen.events(), (std::vector<std::string>{"move 120,280", "click 120,280"}));
  EXPECT_EQ(session.last_click, (Point{120, 280}));
}

// The first path is never placed, and 别处 stands at x 900, outside the default area that ends at
// 792. Two entries miss, yet the pause comes once per call.
TEST_F(Primitives, MissPausesOnceAndLeavesTheLastClickPoint) {
  session.last_click = {7, 8};
  const std::string list = session.resource_folder + "\\图片\\无.bmp";
  place("别处", 900, 900, 4);
  const std::int64_t start = now();
  EXPECT_EQ(ClickTemplate(session, {}, list + "|" + session.resource_folder + "\\图片\\别处.bmp"), 0);
  EXPECT_EQ(now() - start, 300);
  EXPECT_TRUE(screen.events().empty());
  EXPECT_EQ(session.last_click, (Point{7, 8}));
}

// Three refused attempts and the one that works make four; the result still counts hits, not
// attempts.
TEST_F(Primitives, FailedClicksAreRepeatedUntilOneWorks) {
  const std::string list = place("甲", 50, 60, 1);
  screen.fail_next_clicks(3);
  EXPECT_EQ(ClickTemplate(session, {}, list), 1);
  EXPECT_EQ(screen.click_attempts(), 4);
  EXPECT_EQ(screen.events().back(), "click 50,60");
}

// A click that did not happen is no hit: the step counts as a miss (one
// pause), and the last click point stays.
struct LostClickCase {
  const char* name;
  int close_window_at;  // the attempt at which the window goes, 0 for never
  int attempts;
  std::int64_t waited;  // the retry pauses and the miss pause
};

class LostClick : public Primitives, public ::testing::WithParamInterface<LostClickCase> {};

TEST_P(LostClick, IsReportedAsAMiss) {
  const std::string list = place("甲", 50, 60, 1);
  session.last_click = {7, 8};
  // More refusals than either case uses up, so only the closed window or the try limit can end the
  // loop.
  screen.fail_next_clicks(1'000'000);
  screen.on_click_attempt = [&](int attempt) {
    if (attempt == GetParam().close_window_at) platform::host_close_window(game.window);
  };
  const std::int64_t start = now();
  EXPECT_EQ(ClickTemplate(session, {}, list), 0);
  EXPECT_EQ(screen.click_attempts(), GetParam().attempts);
  EXPECT_EQ(now() - start, GetParam().waited);
  EXPECT_EQ(session.last_click, (Point{7, 8}));
  // The pointer moves once, before the first attempt, and is not moved again for the retries.
  EXPECT_EQ(screen.events(), (std::vector<std::string>{"move 50,60"}));
}

// Retry pauses lie between attempts, so five attempts have four, and none follows the last one
// before the miss pause.
INSTANTIATE_TEST_SUITE_P(
    Clicks, LostClick,
    ::testing::Values(LostClickCase{"WindowGone", 5, 5, 4 * kClickRetryPauseMs + kPauseAfterMiss},
                      LostClickCase{"EveryTryRefused", 0, kClickTries,
                                    (kClickTries - 1) * kClickRetryPauseMs + kPauseAfterMiss}),
    [](const auto& info) { return std::string(info.param.name); });

// A stop is not a miss: it leaves by exception, without the miss pause. Attempts 1 and 2 are
// followed by a full pause; the third requests the stop, so no more time passes.
TEST_F(Primitives, ClickLoopEndsAtTheStop) {
  const std::string list = place("甲", 50, 60, 1);
  screen.fail_next_clicks(1'000'000);
  screen.on_click_attempt = [&](int attempt) {
    if (attempt == 3) bound.stop.request_stop();
  };
  const std::int64_t start = now();
  EXPECT_THROW(ClickTemplate(session, {}, list), platform::StopRequested);
  EXPECT_EQ(screen.click_attempts(), 3);
  EXPECT_EQ(now() - start, 2 * kClickRetryPauseMs);
  EXPECT_EQ(session.last_click, (Point{0, 0}));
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
  // Only this right-hand copy gets tinted. Once it no longer matches, the count drops to 1 and the
  // click falls to the left copy.
  place("甲", 400, 200, 5);
  screen.tint(400, 200, GetParam().tinted_pixels, GetParam().tint);
  EXPECT_EQ(ClickTemplate(session, {}, list), GetParam().hits);
  EXPECT_EQ(screen.events().back(), GetParam().clicked);
}

// The tolerance is inclusive: 0x10 still matches and 0x11 does not. The last case tints a single
// pixel, which is enough to lose the hit.
INSTANTIATE_TEST_SUITE_P(
    Fixed, ClickTemplateSettings,
    ::testing::Values(SearchSettingsCase{"RightHitFirst", 0, 0, 2, "click 400,200"},
                      SearchSettingsCase{"WithinTolerance", 0x10, 12, 2, "click 400,200"},
                      SearchSettingsCase{"OneStepBeyondTolerance", 0x11, 12, 1, "click 100,200"},
                      SearchSettingsCase{"OnePixelOffIsNoMatch", 0x40, 1, 1, "click 100,200"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Primitives, ACatalogueKeySearchesItsRegionWithItsPathList) {
  // The component takes the doubled backslash at the seam of the path list.
  screen.place_template(session.resource_folder + "图片\\游戏中\\确定2.bmp", 600, 480, 3);
  constexpr TemplateKey kConfirm{"ClickConfirmButton", "确定"};
  // The key supplies both the path list and the rectangle. The template at 600,480 lies inside it,
  // and the offset moves the click to 605,486.
  EXPECT_EQ(ClickTemplate(session, kConfirm, 5, 6), 1);
  EXPECT_EQ(screen.captures().back(), (std::array<int, 4>{510, 464, 883, 518}));
  EXPECT_EQ(screen.events().back(), "click 605,486");
  EXPECT_EQ(FindTemplate(session, kConfirm), 1);
}

TEST_F(Primitives, AllHitsInTheComponentsOrderWithoutClickOrPause) {
  const std::string list = place("甲", 100, 100, 1) + "|" + place("乙", 300, 100, 2);
  place("甲", 200, 300, 1);
  const std::int64_t start = now();
  // The order is part of the result: both hits of 甲 come before the one of 乙.
  EXPECT_EQ(FindAllHits(session, {}, list), (std::vector<Point>{{100, 100}, {200, 300}, {300, 100}}));
  EXPECT_EQ(now(), start);
  EXPECT_TRUE(screen.events().empty());
}

// An entry needs an index, x and y. One with fewer fields is dropped without ending the parse, and
// fields after y are ignored.
TEST(HitList, EntriesWithoutXAndYAreNoHits) {
  EXPECT_EQ(parse_hit_list(""), std::vector<Point>{});
  EXPECT_EQ(parse_hit_list("0,10,20|1,30,40"), (std::vector<Point>{{10, 20}, {30, 40}}));
  EXPECT_EQ(parse_hit_list("0,10|1,30,40,9"), (std::vector<Point>{{30, 40}}));
  EXPECT_EQ(parse_hit_list("garbage"), std::vector<Point>{});
}

TEST_F(Primitives, DelayPumpingWaitsOnTheClockThenLetsEventsRun) {
  int ran = 0;
  session.after_wait = [&] { ++ran; };
  const std::int64_t start = now();
  EXPECT_TRUE(DelayPumping(session, 100));
  EXPECT_EQ(now() - start, 100);
  EXPECT_EQ(ran, 1);

  // With the stop already requested the wait throws at once: the clock stands still and after_wait
  // does not run, so a hook there sees completed waits only.
  bound.stop.request_stop();
  EXPECT_THROW(DelayPumping(session, 100), platform::StopRequested);
  EXPECT_EQ(now() - start, 100);
  EXPECT_EQ(ran, 1);
}

struct LeaveCase {
  bool button_shown;
  bool running;
  int expected;
};

class LeaveButton : public Primitives, public ::testing::WithParamInterface<LeaveCase> {};

// The capture is expected in all four cases, so the search is made even when running is false; the
// flag only turns a find into 0. One of the two button variants on screen is enough.
TEST_P(LeaveButton, FoundOnlyWhileRunning) {
  if (GetParam().button_shown) {
    screen.place_template(session.resource_folder + "\\图片\\游戏中\\离开1_2.bmp", 970, 30, 9);
  }
  bound.running = GetParam().running;
  const std::int64_t start = now();
  EXPECT_EQ(CheckLeaveButton(session), GetParam().expected);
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
  ClickHeroCell(session, GetParam().number);
  const std::string at = std::to_string(GetParam().point.x) + "," + std::to_string(GetParam().point.y);
  EXPECT_EQ(screen.events(), (std::vector<std::string>{"move " + at, "click " + at}));
  EXPECT_EQ(now() - start, 800);
}

// A row has 14 cells, 54 pixels apart, and rows are 72 pixels apart. Number 13 is at x 170 + 12 *
// 54 = 818; number 15 starts the second row at 358 + 72 = 430.
INSTANTIATE_TEST_SUITE_P(Numbers, HeroCell,
                         ::testing::Values(HeroCase{1, {170, 358}}, HeroCase{13, {818, 358}},
                                           HeroCase{14, {872, 358}}, HeroCase{15, {170, 430}},
                                           HeroCase{28, {872, 430}}, HeroCase{29, {170, 502}}));

// The column stays exact while y is capped at the largest int. 2147483646 is a multiple of 14, so
// the first number falls in column 0 and the one before it in the last column, at x 872.
TEST(HeroCellPoint, NumbersFarBeyondTheGridStayInRange) {
  EXPECT_EQ(hero_cell_point(2'147'483'647), (Point{170, 2'147'483'647}));
  EXPECT_EQ(hero_cell_point(2'147'483'646), (Point{872, 2'147'483'647}));
}

// Cells count from 1; a lower number causes not even a pointer move.
TEST_F(Primitives, HeroNumberBelowOneClicksNothing) {
  ClickHeroCell(session, 0);
  ClickHeroCell(session, -3);
  EXPECT_TRUE(screen.events().empty());
}

}  // namespace
}  // namespace kethra::play
