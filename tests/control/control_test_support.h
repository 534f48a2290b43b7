// What the control tests share: the stand-in game of tests/host_game and the
// assistant opened on a headless window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "control/flows/flow_context.h"
#include "control/program.h"
#include "tests/host_game/host_game.h"

namespace kethra::control::testing {

using kethra::testing::FakeGame;
using kethra::testing::FakeScreen;
using kethra::testing::HostSandbox;

// The assistant on a headless window, opened and first activated, its
// initialisation finished.
struct OpenedAssistant {
  OpenedAssistant();
  ~OpenedAssistant();
  std::unique_ptr<Program> program;
  ui::Window& window() { return program->window(); }
  RunContext& context() { return program->context(); }
  // Runs the window's pending tasks until `done` holds or `real_ms` passed.
  bool pump_until(const std::function<bool()>& done, int real_ms = 10000);
};

// Recording stand-ins for the run's steps (login, city tasks) and every
// mode's round, put into the run's tables for the object's lifetime (one at a
// time). Each call is noted by name ("登陆", "日常任务" or the mode's radio
// button) and waits `wait_ms` on the flow's session.
class RecordedSteps {
 public:
  explicit RecordedSteps(int wait_ms = 1000);
  ~RecordedSteps();
  RecordedSteps(const RecordedSteps&) = delete;
  RecordedSteps& operator=(const RecordedSteps&) = delete;

  std::vector<std::string> calls() const;
  int count(const std::string& name) const;
  void note(const std::string& name);
  int wait_ms() const { return wait_ms_; }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  const int wait_ms_;
  std::vector<void (*)(flows::FlowContext&)> saved_rounds_;
  void (*saved_login_)(flows::FlowContext&) = nullptr;
  void (*saved_city_)(flows::FlowContext&) = nullptr;
};

// Reads a file of the host tree (GBK path), "" when missing.
std::string file_text(const std::string& path);
// Counts the occurrences of `needle` in `text`.
int occurrences(const std::string& text, const std::string& needle);

}  // namespace kethra::control::testing
