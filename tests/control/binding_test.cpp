/*
 * Checks how the assistant finds the game's process and window and binds to it, against a
 * simulated host with its own processes, windows and clock. The discovery tests call the search
 * functions directly. The binding tests click the open-game button of a headless assistant and
 * then read the status label, the start button and the run context. Time is measured on the
 * sandbox clock, so waits can be checked against their limits.
 */
#include "control/binding.h"

#include <gtest/gtest.h>

#include "bridge/host/com_registry.h"
#include "control/discovery.h"
#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/files.h"

namespace kethra::control {
namespace {

using testing::FakeGame;
using testing::HostSandbox;
using testing::OpenedAssistant;

TEST(Discovery, ProcessNamesIgnoreAsciiCase) {
  HostSandbox sandbox;
  EXPECT_FALSE(FindGameProcess(kGameProcessName));
  EXPECT_EQ(FindProcessId(kGameProcessName), 0u);
  const std::uint32_t pid = platform::host_register_process("Game.EXE");
  // Contains the wanted name but is longer, so it must not count as a match; the lookup of "game"
  // below covers the opposite case of a name that is too short.
  platform::host_register_process("GAME.EXE.bak");
  EXPECT_TRUE(FindGameProcess(kGameProcessName));
  EXPECT_EQ(FindProcessId(kGameProcessName), pid);
  EXPECT_FALSE(FindGameProcess("game"));
}

TEST(Discovery, TopWindowNeedsTheExactTitle) {
  HostSandbox sandbox;
  const std::uint32_t pid = platform::host_register_process("GAME.EXE");
  // Registered first and beginning with the wanted title, so a prefix match would wrongly return
  // it.
  platform::host_register_window(pid, "GAME2", "GameWindow", true);
  EXPECT_EQ(FindTopWindow(std::string("GAME")), 0);
  const platform::WindowHandle game = platform::host_register_window(pid, "GAME", "GameWindow", true);
  EXPECT_EQ(FindTopWindow(std::string("GAME")), game);
  // With only a class given, both windows qualify and the one registered first, GAME2, is
  // returned.
  EXPECT_EQ(FindTopWindow(std::nullopt, std::string("GameWindow")), FindTopWindow(std::string("GAME2")));
  EXPECT_EQ(FindTopWindow(std::string("GAME"), std::string("GameWindow")), game);
  // Without a title or a class nothing is matched, rather than an arbitrary window.
  EXPECT_EQ(FindTopWindow(), 0);
  std::uint32_t thread_id = 0;
  EXPECT_EQ(GetWindowProcessId(game, thread_id), pid);
}

// Members are destroyed in reverse order, so the session and the assistant go before the sandbox
// they run in.
class ProcessWindow : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  OpenedAssistant assistant;
  RunContext& context = assistant.context();
  play::Session session = context.make_session(context.window_closing.get_token());
};

TEST_F(ProcessWindow, NoProcessGivesMinusOneAtOnce) {
  const std::int64_t start = sandbox.clock->now_ms();
  EXPECT_EQ(FindProcessWindow(session, kGameProcessName), -1);
  // An unchanged clock shows that a missing process is reported without waiting, unlike a process
  // whose window is still hidden.
  EXPECT_EQ(sandbox.clock->now_ms(), start);
}

TEST_F(ProcessWindow, FirstVisibleWindowOfTheProcess) {
  const std::uint32_t other = platform::host_register_process("other.exe");
  // Two decoys come before the right window: a visible one of another process and a hidden one of
  // the game's own.
  platform::host_register_window(other, "x", "x", true);
  const std::uint32_t pid = platform::host_register_process("GAME.EXE");
  platform::host_register_window(pid, "hidden", "x", false);
  const platform::WindowHandle shown = platform::host_register_window(pid, "GAME", "x", true);
  EXPECT_EQ(FindProcessWindow(session, kGameProcessName), shown);
}

TEST_F(ProcessWindow, AWindowThatNeverShowsGivesZeroAfterTheTimeLimit) {
  const std::uint32_t pid = platform::host_register_process("GAME.EXE");
  platform::host_register_window(pid, "GAME", "x", false);
  const std::int64_t start = sandbox.clock->now_ms();
  EXPECT_EQ(FindProcessWindow(session, kGameProcessName), 0);
  EXPECT_GE(sandbox.clock->now_ms() - start, kFindWindowTimeLimitMs);
  // The limit is checked between pauses, so the search may overrun it by at most one pause.
  EXPECT_LE(sandbox.clock->now_ms() - start, kFindWindowTimeLimitMs + kWindowWalkPauseMs);
}

// `game` is declared last and is therefore destroyed first, while the sandbox holding its window
// still exists.
class Binding : public ::testing::Test {
 protected:
  HostSandbox sandbox;
  OpenedAssistant assistant;
  ui::Window& window = assistant.window();
  RunContext& context = assistant.context();
  int starts = 0;
  std::unique_ptr<FakeGame> game;

  // GAME.EXE starts the game at its `starts_needed`-th start.
  void install_game_program(int starts_needed) {
    platform::host_register_program("GAME.EXE", [this, starts_needed](const std::string&) {
      ++starts;
      // Earlier starts report success without a game appearing, which makes the assistant try
      // again.
      if (starts == starts_needed) game = std::make_unique<FakeGame>();
      return true;
    });
  }
  std::string status() { return window.text(ui::kStatusLabel); }
};

TEST_F(Binding, RunningGameIsBoundWithoutAStart) {
  install_game_program(1);
  game = std::make_unique<FakeGame>();
  starts = 0;
  ASSERT_TRUE(window.click(ui::kOpenGameButton));
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(status(), kBoundText);
  EXPECT_FALSE(window.disabled(ui::kStartButton));
  EXPECT_EQ(context.bound_window.load(), game->window);
  EXPECT_TRUE(platform::file_exists("C:\\kethra\\dm.dll"));
  // The DLL is registered by exactly one tool run for the whole binding.
  ASSERT_EQ(bridge::host::registration_tool_runs().size(), 1u);
  EXPECT_NE(bridge::host::registration_tool_runs()[0].find("dm.dll"), std::string::npos);
}

TEST_F(Binding, GameIsStartedEveryTwoSecondsUntilItRuns) {
  install_game_program(3);
  const std::int64_t start = sandbox.clock->now_ms();
  window.click(ui::kOpenGameButton);
  EXPECT_EQ(starts, 3);
  // Each of the three starts is followed by one pause, including the start that brings the game
  // up.
  EXPECT_EQ(sandbox.clock->now_ms() - start, 3 * kGameStartPauseMs);
  EXPECT_EQ(status(), kBoundText);
}

TEST_F(Binding, NoWindowTitledGameIsRefusedAndStartStaysDisabled) {
  const std::uint32_t pid = platform::host_register_process("GAME.EXE");
  // The process runs, so no start is attempted; only the title differs from "GAME", and that alone
  // must refuse the binding.
  platform::host_register_window(pid, "GAME 1", "x", true);
  window.click(ui::kOpenGameButton);
  EXPECT_EQ(status(), kBindRefusedText);
  EXPECT_TRUE(window.disabled(ui::kStartButton));
  EXPECT_TRUE(context.last_binding_failed.load());
}

TEST_F(Binding, ObjectNotCreatedWhenTheRegistrationCannotRun) {
  game = std::make_unique<FakeGame>();
  // The game is present, so the missing registration tool is the only reason for the failure, and
  // it gives a status of its own.
  platform::host_unregister_program("regsvr32.exe");
  window.click(ui::kOpenGameButton);
  EXPECT_EQ(status(), kObjectFailedText);
  EXPECT_TRUE(window.disabled(ui::kStartButton));
}

// The first click binds and enables the start button. The second fails because the game's window
// is gone, and the button must stay enabled all the same.
TEST_F(Binding, LaterFailureKeepsStartEnabled) {
  game = std::make_unique<FakeGame>();
  window.click(ui::kOpenGameButton);
  platform::host_close_window(game->window);
  window.click(ui::kOpenGameButton);
  EXPECT_EQ(status(), kBindRefusedText);
  EXPECT_FALSE(window.disabled(ui::kStartButton));
}

TEST_F(Binding, ClosingTheWindowEndsTheWaitForAMissingGame) {
  platform::host_register_program("GAME.EXE", [this](const std::string&) {
    // The close is posted from within the third start, so it takes effect only if the waiting loop
    // goes on running the window's tasks. Each start fails, so without the close the wait would
    // not end.
    if (++starts == 3) window.post([this] { window.close(); });
    return false;
  });
  window.click(ui::kOpenGameButton);
  EXPECT_EQ(starts, 3);
  EXPECT_FALSE(window.is_open());
  EXPECT_TRUE(platform::file_exists(context.settings_file()));
}

}  // namespace
}  // namespace kethra::control
