// What the control tests share: the stand-in game of tests/host_game and the
// assistant opened on a headless window.
#pragma once

#include <functional>
#include <memory>
#include <string>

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

// Reads a file of the host tree (GBK path), "" when missing.
std::string file_text(const std::string& path);
// Counts the occurrences of `needle` in `text`.
int occurrences(const std::string& text, const std::string& needle);

}  // namespace kethra::control::testing
