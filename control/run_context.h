// Everything a program run shares: what the original kept in globals (run
// flags, the bound game window, the tower row, the run settings, the folders,
// the automation object), owned by the program and passed to every routine
// explicitly. The flows and the battle see the narrow part of it, a
// play::Session, which make_session produces.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>

#include "control/run_settings.h"
#include "platform/processes.h"
#include "platform/threads.h"
#include "play/session.h"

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

  // Written only by LoadSettings on the worker, before any flow runs.
  RunSettings settings;

  // The game window: the one the component was last bound to (0 before the
  // first binding). Flows and battle act on it; click loops end once it is gone.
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
  // Set once the action log has said that peizhi.ini, or 通天塔任务.txt, is
  // there and cannot be read (said once per program run and file).
  mutable std::atomic<bool> settings_file_unreadable_said{false};
  mutable std::atomic<bool> tower_file_unreadable_said{false};
  // Set when the start-up could not read 通天塔任务.txt: the list then lacks
  // the file's rows and never replaces the file in this program run.
  std::atomic<bool> tower_list_lacks_file_rows{false};

  // Appends to the action log control (from any thread).
  class WindowActionLog final : public play::ActionLog {
   public:
    explicit WindowActionLog(ui::Window& window) : window_(window) {}
    void append(std::string gbk_text) override;

   private:
    ui::Window& window_;
  };
  WindowActionLog action_log{window};

  // The session of a thread of this program, stopped by `stop`: the worker's
  // with the worker's own token, a window handler's with window_closing. Its
  // waits run the window's pending tasks when they are on the window thread.
  play::Session make_session(std::stop_token stop);

  std::string settings_file() const { return settings_folder + "\\peizhi.ini"; }
  std::string tower_file() const { return settings_folder + "\\通天塔任务.txt"; }
  std::string game_executable() const { return settings_folder + "\\GAME.EXE"; }
};

// The program's start and end: the run context made and destroyed.
std::unique_ptr<RunContext> InitGlobals(ui::Window& main_window);
void FreeGlobals(std::unique_ptr<RunContext>& context);

}  // namespace kethra::control
