#include "platform/threads.h"

#include <system_error>

namespace kethra::platform {

void throw_if_stopped(const std::stop_token& stop) {
  if (stop.stop_requested()) throw StopRequested();
}

Thread::~Thread() {
  request_stop();
  join();
}

bool Thread::start(Body body) {
  if (thread_.joinable()) {
    thread_.request_stop();
    join();
  }
  auto running = std::make_shared<std::atomic<bool>>(true);
  try {
    thread_ = std::jthread([body = std::move(body), running](std::stop_token stop) {
      try {
        body(stop);
      } catch (...) {
        // A stop unwinds the body; any other failure ends the thread too.
        // Nothing may leave the thread.
      }
      running->store(false);
    });
  } catch (const std::system_error&) {
    return false;
  }
  running_ = std::move(running);
  return true;
}

void Thread::request_stop() {
  if (thread_.joinable()) thread_.request_stop();
}

void Thread::join() {
  if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
  thread_.join();
}

bool Thread::running() const { return running_ && running_->load(); }

Thread start_thread(Thread::Body body) {
  Thread thread;
  thread.start(std::move(body));
  return thread;
}

}  // namespace kethra::platform
