// Everything a program run shares: what the original kept in globals (run
// flags, the game window, the tower row, the run settings, the fixed tables,
// the folders, the automation object), owned by the program and passed to
// every routine explicitly.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

#include "control/fixed_tables.h"
#include "control/run_settings.h"
#include "platform/processes.h"
#include "platform/threads.h"

namespace kethra::bridge {
class AutomationWrapper;
}

namespace kethra::control::ui {
class Window;
}

namespace kethra::control {

// Our contact text, shown in the window title and in the binding message.
extern const char* const kContactText;

struct RunContext {
  // InitGlobals: every table empty, every flag and number 0, the automation
  // object created empty (its constructor initialises COM on this thread).
  explicit RunContext(ui::Window& main_window);
  // FreeGlobals: stops and joins the threads, then destroys the automation
  // object, which releases the component and uninitialises COM.
  ~RunContext();
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  ui::Window& window;
  std::unique_ptr<bridge::AutomationWrapper> automation;
  // Unique among the contexts of this process, so per-thread notes of one
  // context are never taken for another's.
  const std::uint64_t instance_id;

  // Folders, each ending with "\" (PrepareRunEnvironment).
  std::string resource_folder;
  std::string settings_folder;
  std::string screenshot_folder;

  FixedTables tables;
  // Written only by LoadSettings on the worker, before any flow runs.
  RunSettings settings;

  // The point of ClickTemplate's last click, and of the last 杀 card played.
  Point last_click;
  Point last_sha;

  // The window found by title at binding, later replaced by the run start's
  // FindProcessWindow result (-1 when no game process runs).
  std::atomic<platform::WindowHandle> game_window{0};
  // The window the component was last bound to: click loops end once it is gone.
  std::atomic<platform::WindowHandle> bound_window{0};
  // True when the last binding attempt failed; the worker refuses to run then.
  std::atomic<bool> last_binding_failed{false};
  std::atomic<bool> running{false};
  // 1-based row of the tower task table the tower flow stands at.
  std::atomic<int> tower_row{0};

  platform::Thread worker;
  platform::Thread init_thread;
  // Set when the main window is closing: ends the window thread's waits.
  std::stop_source window_closing;
  // Held while peizhi.ini or 通天塔任务.txt is being replaced, so a save on the
  // worker and the window's own writes never interleave.
  std::recursive_mutex settings_files;

  std::string settings_file() const { return settings_folder + "\\peizhi.ini"; }
  std::string tower_file() const { return settings_folder + "\\通天塔任务.txt"; }
  std::string game_executable() const { return settings_folder + "\\GAME.EXE"; }
};

// The program's start and end: the run context made and destroyed.
std::unique_ptr<RunContext> InitGlobals(ui::Window& main_window);
void FreeGlobals(std::unique_ptr<RunContext>& context);

// The stop token of the calling thread's waits: the worker's own while a
// WorkerStopScope is alive on this thread, else the window-closing token.
std::stop_token current_stop_token(const RunContext& context);

// Makes `stop` the calling thread's stop token for its lifetime.
class WorkerStopScope {
 public:
  explicit WorkerStopScope(std::stop_token stop);
  ~WorkerStopScope();
  WorkerStopScope(const WorkerStopScope&) = delete;
  WorkerStopScope& operator=(const WorkerStopScope&) = delete;

 private:
  const std::stop_token* previous_;
  std::stop_token stop_;
};

// Throws platform::StopRequested when the calling thread's stop was requested.
void check_stop(const RunContext& context);

}  // namespace kethra::control
