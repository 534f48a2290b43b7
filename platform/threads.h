// Threads with a cooperative stop. No thread is ever killed: a stop request
// sets the thread's stop token, every wait checks it and unwinds.
#pragma once

#include <exception>
#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace kethra::platform {

// Thrown by waits (and by code that checks the token) to unwind a thread
// whose stop was requested. Thread catches it at the top of the thread.
struct StopRequested : std::exception {
  const char* what() const noexcept override { return "stop requested"; }
};

// Throws StopRequested when a stop was requested on `stop`.
void throw_if_stopped(const std::stop_token& stop);

// One thread of the program. The body gets the stop token; a StopRequested
// (or any other exception) escaping the body ends the thread quietly: no
// exception crosses the thread boundary. Destroying a Thread requests a
// stop and joins.
class Thread {
 public:
  using Body = std::function<void(std::stop_token)>;

  Thread() = default;
  ~Thread();
  Thread(Thread&&) noexcept = default;
  // Stops and joins the thread this object held before taking the other's.
  Thread& operator=(Thread&& other) noexcept = default;
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the body on a new thread. A thread started earlier by this object
  // is stopped and joined first. False when the thread cannot be created.
  bool start(Body body);
  // Sets the stop token; does not wait.
  void request_stop();
  // Waits for the thread to end; does nothing when none runs or when called
  // from the thread itself.
  void join();
  // True from start until the body has returned.
  bool running() const;
  bool joinable() const { return thread_.joinable(); }
  std::stop_token stop_token() const { return thread_.get_stop_token(); }

 private:
  std::jthread thread_;
  std::shared_ptr<std::atomic<bool>> running_;
};

// Starts a thread running `body` (the original runtime's start_thread).
Thread start_thread(Thread::Body body);

}  // namespace kethra::platform
