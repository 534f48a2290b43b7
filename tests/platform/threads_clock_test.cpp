#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/random.h"
#include "platform/threads.h"
#include "tests/platform/hang_guard.h"

namespace kethra::platform {
namespace {

TEST(VirtualClock, AWaitAdvancesTimeAndTellsTheObserversInOrder) {
  VirtualClock clock(1000);
  std::vector<std::pair<int, std::int64_t>> seen;
  clock.add_observer([&](std::int64_t now) { seen.emplace_back(1, now); });
  int second = clock.add_observer([&](std::int64_t now) { seen.emplace_back(2, now); });
  std::stop_source source;
  EXPECT_TRUE(clock.wait_ms(300, source.get_token()));
  EXPECT_EQ(clock.now_ms(), 1300);
  clock.remove_observer(second);
  clock.advance(50);
  EXPECT_EQ(seen, (std::vector<std::pair<int, std::int64_t>>{{1, 1300}, {2, 1300}, {1, 1350}}));
}

TEST(VirtualClock, AStoppedWaitReturnsAtOnceWithoutAdvancing) {
  VirtualClock clock;
  std::stop_source source;
  source.request_stop();
  EXPECT_FALSE(clock.wait_ms(3600 * 1000, source.get_token()));
  EXPECT_EQ(clock.now_ms(), 0);
}

TEST(VirtualClock, AStopDuringTheWaitEndsIt) {
  // The practice game may end the run from an observer while time moves.
  VirtualClock clock;
  std::stop_source source;
  clock.add_observer([&](std::int64_t now) {
    if (now >= 500) source.request_stop();
  });
  EXPECT_TRUE(clock.wait_ms(300, source.get_token()));
  EXPECT_FALSE(clock.wait_ms(300, source.get_token()));
}

TEST(VirtualClock, ObserversMayWaitThemselves) {
  VirtualClock clock;
  std::stop_source source;
  int depth = 0;
  clock.add_observer([&](std::int64_t) {
    if (depth++ == 0) clock.wait_ms(10, source.get_token());
  });
  EXPECT_TRUE(clock.wait_ms(5, source.get_token()));
  EXPECT_EQ(clock.now_ms(), 15);
}

class CurrentClockTest : public ::testing::Test {
 protected:
  void TearDown() override { set_current_clock(nullptr); }
};

TEST_F(CurrentClockTest, DelayAndTickCountFollowTheCurrentClock) {
  auto clock = std::make_shared<VirtualClock>(5000);
  set_current_clock(clock);
  std::stop_source source;
  delay_ms(2000, source.get_token());
  EXPECT_EQ(tick_count(), 7000);
  source.request_stop();
  EXPECT_THROW(delay_ms(100, source.get_token()), StopRequested);
  EXPECT_EQ(tick_count(), 7000);
}

TEST_F(CurrentClockTest, ARealWaitEndsEarlyWhenStopped) {
  set_current_clock(nullptr);
  std::stop_source source;
  Thread stopper = start_thread([&](std::stop_token) {
    RealClock().wait_ms(20, std::stop_token());
    source.request_stop();
  });
  // An hour: only the stop can end it.
  EXPECT_FALSE(current_clock().wait_ms(3600 * 1000, source.get_token()));
  stopper.join();
  EXPECT_FALSE(RealClock().wait_ms(0, source.get_token()));
}

TEST(PumpingWait, EndsEarlyWhenStopped) {
  std::stop_source source;
  Thread stopper = start_thread([&](std::stop_token) {
    RealClock().wait_ms(20, std::stop_token());
    source.request_stop();
  });
  EXPECT_FALSE(pumping_wait_ms(3600 * 1000, source.get_token()));
  stopper.join();
}

// A stop that lands just as the waiting thread wakes must neither be missed
// nor hang either thread. The moment is narrow, so it is met many times, the
// stopper's delay stepping through a few milliseconds.
TEST(PumpingWait, StopsFromAnotherThreadNeverHangTheWait) {
  constexpr int kRounds = 300;  // a fault that shows in one round of eight shows here at once
  constexpr std::chrono::seconds kHangLimit{60};  // the rounds take a few seconds even on a busy machine
  testing::HangGuard guard("a wait stopped from another thread", kHangLimit);
  for (int round = 0; round < kRounds; ++round) {
    std::stop_source source;
    Thread stopper = start_thread([&](std::stop_token) {
      RealClock().wait_ms(round % 3, std::stop_token());
      source.request_stop();
    });
    EXPECT_FALSE(pumping_wait_ms(3600 * 1000, source.get_token())) << "round " << round;
    stopper.join();
  }
}

TEST(PumpingWait, WaitsAtLeastTheTimeAsked) {
  RealClock clock;
  std::int64_t start = clock.now_ms();
  EXPECT_TRUE(pumping_wait_ms(100, std::stop_token()));
  EXPECT_GE(clock.now_ms() - start, 95);  // the tick count may round down by a few ms
}

TEST(StoppableThread, ARequestedStopUnwindsTheBodyAndJoinWaitsForIt) {
  std::atomic<bool> unwound{false};
  Thread worker;
  ASSERT_TRUE(worker.start([&](std::stop_token stop) {
    struct Unwind {
      std::atomic<bool>& flag;
      ~Unwind() { flag = true; }
    } guard{unwound};
    for (;;) {
      if (!pumping_wait_ms(3600 * 1000, stop)) throw_if_stopped(stop);
    }
  }));
  EXPECT_TRUE(worker.running());
  worker.request_stop();
  worker.join();
  EXPECT_TRUE(unwound);
  EXPECT_FALSE(worker.running());
}

TEST(StoppableThread, NoExceptionLeavesTheThread) {
  Thread worker;
  ASSERT_TRUE(worker.start([](std::stop_token) { throw std::runtime_error("lost"); }));
  worker.join();
  EXPECT_FALSE(worker.running());
}

TEST(StoppableThread, StartingAgainStopsAndJoinsTheEarlierThread) {
  std::atomic<int> finished{0};
  Thread worker;
  auto body = [&](std::stop_token stop) {
    while (pumping_wait_ms(3600 * 1000, stop)) {
    }
    ++finished;
  };
  ASSERT_TRUE(worker.start(body));
  ASSERT_TRUE(worker.start(body));
  EXPECT_EQ(finished, 1);
  {
    Thread scoped = start_thread(body);
  }  // destroying a thread stops and joins it
  EXPECT_EQ(finished, 2);
}

TEST(RandomInt, StaysWithinTheBoundsBothIncluded) {
  seed_random(12345);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = random_int(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(random_int(9, 9), 9);
  int reversed = random_int(10, 1);
  EXPECT_TRUE(reversed >= 1 && reversed <= 10);
}

TEST(RandomInt, TheSameSeedGivesTheSameSequence) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) values.push_back(random_int(0, 1000000));
    return values;
  };
  seed_random(42);
  std::vector<int> first = draw();
  seed_random(42);
  EXPECT_EQ(draw(), first);
}

}  // namespace
}  // namespace kethra::platform
