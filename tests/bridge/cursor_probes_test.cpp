// The cursor-shape probes walk their paths through MoveTo and GetCursorShape,
// waiting on the current clock after every move.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/automation_wrapper.h"
#include "platform/clock.h"
#include "platform/threads.h"
#include "tests/bridge/fake_object.h"

namespace kethra::bridge {
namespace {

using Point = std::pair<std::int32_t, std::int32_t>;

// A component whose pointer shape is "hand" at one point and "arrow" elsewhere.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = std::make_shared<platform::VirtualClock>();
    platform::set_current_clock(clock_);
    fake_->on("MoveTo", [this](std::span<Arg> args, ResultKind, Reply& reply) {
      moves_.emplace_back(args[0].i, args[1].i);
      reply.number = 1;
      return true;
    });
    fake_->on("GetCursorShape", [this](std::span<Arg>, ResultKind, Reply& reply) {
      reply.text = hand_at_ && !moves_.empty() && moves_.back() == *hand_at_ ? "hand" : "arrow";
      return true;
    });
    automation_.AttachObject(fake_);
  }
  void TearDown() override { platform::set_current_clock(nullptr); }

  std::shared_ptr<platform::VirtualClock> clock_;
  std::shared_ptr<testing::FakeObject> fake_ = std::make_shared<testing::FakeObject>();
  AutomationWrapper automation_;
  std::vector<Point> moves_;
  std::optional<Point> hand_at_;
};

TEST_F(ProbeTest, SquareSpiralWalksItsLegs) {
  EXPECT_EQ(automation_.ProbeCursorSquareSpiral("hand", 100, 100, 10, 1, 50), 0);
  EXPECT_EQ(moves_, (std::vector<Point>{{100, 110}, {110, 110}}));
  EXPECT_EQ(clock_->now_ms(), 2 * 50);  // one wait after every move

  moves_.clear();
  EXPECT_EQ(automation_.ProbeCursorSquareSpiral("hand", 100, 100, 10, 2, 50), 0);
  EXPECT_EQ(moves_, (std::vector<Point>{
                        {100, 110}, {110, 110}, {110, 100}, {110, 90}, {100, 90}, {90, 90}}));
}

TEST_F(ProbeTest, CirclesProbeSevenPointsOnTheFirstCircle) {
  EXPECT_EQ(automation_.ProbeCursorCircles("hand", 200, 300, 30, 10, 1, 100), 0);
  std::vector<Point> expected;
  for (int theta = 0; theta <= 6; ++theta)
    expected.emplace_back(static_cast<std::int32_t>(200 + 30 * std::cos(theta)),
                          static_cast<std::int32_t>(300 - 30 * std::sin(theta)));
  EXPECT_EQ(moves_, expected);
}

TEST_F(ProbeTest, InvoluteSpiralsOutUntilItReachesTheReach) {
  EXPECT_EQ(automation_.ProbeCursorInvolute("hand", 100, 100, 5, 40, 10), 0);
  ASSERT_GE(moves_.size(), 3u);
  // t = 1: x + (cos 1 + sin 1) * 4 = 105.5, y + (sin 1 - cos 1) * 3 = 100.9.
  EXPECT_EQ(moves_.front(), (Point{105, 100}));
  for (std::size_t k = 0; k + 1 < moves_.size(); ++k) EXPECT_LT(moves_[k].first, 140) << k;
  EXPECT_GE(moves_.back().first, 139);
  for (std::size_t k = 1; k < moves_.size(); ++k) {
    const double gap = std::hypot(moves_[k].first - moves_[k - 1].first,
                                  moves_[k].second - moves_[k - 1].second);
    EXPECT_LT(gap, 12.0) << "points about a step apart, at " << k;
  }
}

TEST_F(ProbeTest, StopsAtTheFirstMatchAndReportsThePoint) {
  hand_at_ = Point{110, 100};
  std::int32_t x = -1, y = -1;
  EXPECT_EQ(automation_.ProbeCursorSquareSpiral("hand", 100, 100, 10, 5, 50, &x, &y), 1);
  EXPECT_EQ(moves_.size(), 3u);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 100);

  hand_at_ = Point{230, 300};  // θ = 0 on the first circle
  moves_.clear();
  EXPECT_EQ(automation_.ProbeCursorCircles("hand", 200, 300, 30, 10, 3, 50), 1);  // no out-arguments
  EXPECT_EQ(moves_.size(), 1u);
}

TEST_F(ProbeTest, ShapesCompareByteForByte) {
  hand_at_ = Point{100, 110};
  std::int32_t x = -1, y = -1;
  EXPECT_EQ(automation_.ProbeCursorSquareSpiral("Hand", 100, 100, 10, 1, 50, &x, &y), 0);
  EXPECT_EQ(x, -1);  // left alone when nothing was found
  EXPECT_EQ(y, -1);
}

TEST_F(ProbeTest, PathsThatCouldNeverEndReturnAtOnce) {
  EXPECT_EQ(automation_.ProbeCursorInvolute("hand", 100, 100, 5, 0, 10), 0);
  EXPECT_EQ(automation_.ProbeCursorInvolute("hand", 100, 100, 0, 40, 10), 0);
  EXPECT_EQ(automation_.ProbeCursorInvolute("hand", 100, 100, -3, 40, 10), 0);
  EXPECT_EQ(automation_.ProbeCursorCircles("hand", 100, 100, 0, 10, 2, 10), 0);
  EXPECT_TRUE(moves_.empty());
  EXPECT_EQ(clock_->now_ms(), 0);

  // The second circle would have radius 0 and the third a negative one.
  EXPECT_EQ(automation_.ProbeCursorCircles("hand", 100, 100, 30, -30, 3, 10), 0);
  EXPECT_EQ(moves_.size(), 7u);
}

TEST_F(ProbeTest, AStopEndsTheWaitAndTheWalk) {
  std::stop_source stop;
  stop.request_stop();
  EXPECT_THROW(automation_.ProbeCursorSquareSpiral("hand", 100, 100, 10, 3, 50, nullptr, nullptr,
                                                   stop.get_token()),
               platform::StopRequested);
  EXPECT_EQ(moves_.size(), 1u);
}

TEST(Probes, OnAnEmptyObjectWalkThePathAndFindNothing) {
  auto clock = std::make_shared<platform::VirtualClock>();
  platform::set_current_clock(clock);
  AutomationWrapper automation;
  EXPECT_EQ(automation.ProbeCursorSquareSpiral("hand", 100, 100, 10, 2, 40), 0);
  EXPECT_EQ(clock->now_ms(), 6 * 40);
  platform::set_current_clock(nullptr);
}

}  // namespace
}  // namespace kethra::bridge
