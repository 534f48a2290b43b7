#include "platform/random.h"

#include <thread>  // std::chrono clocks; <chrono> itself holds a literal GBK cannot encode
#include <mutex>
#include <random>
#include <utility>

#include "platform/clock.h"

namespace kethra::platform {
namespace {

struct Generator {
  std::mutex mutex;
  std::mt19937 engine{5489u};
};

Generator& generator() {
  static Generator state;
  return state;
}

}  // namespace

void seed_random() {
  auto now = std::chrono::system_clock::now().time_since_epoch().count();
  seed_random(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void seed_random(std::uint32_t seed) {
  std::lock_guard guard(generator().mutex);
  generator().engine.seed(seed);
}

int random_int(int min, int max) {
  if (min > max) std::swap(min, max);
  std::uniform_int_distribution<int> pick(min, max);
  std::lock_guard guard(generator().mutex);
  return pick(generator().engine);
}

std::int64_t tick_count() { return current_clock().now_ms(); }

}  // namespace kethra::platform
