// Ends the whole test run with a message if the scope it guards is still
// running after a limit: a hang then shows as a failure, not as the runner's
// timeout.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>  // std::chrono durations; <chrono> itself holds a literal GBK cannot encode

namespace kethra::platform::testing {

class HangGuard {
 public:
  HangGuard(const char* what, std::chrono::seconds limit)
      : watcher_([this, what, limit] {
          std::unique_lock lock(mutex_);
          if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "hung: %s\n", what);
            std::fflush(stderr);
            std::abort();
          }
        }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    watcher_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread watcher_;  // last: it starts once the rest is built
};

}  // namespace kethra::platform::testing
