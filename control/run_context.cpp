/*
 * Builds and tears down the state a run shares, and packs the part the flows need into a
 * play::Session. The session's callback holds a pointer to the context, so a session must not
 * outlive it.
 */
#include "control/run_context.h"

#include "bridge/automation_wrapper.h"
#include "control/ui/window.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "resources/catalogue.h"

namespace kethra::control {

const char* const kContactText = "反馈：见随附说明";

namespace {
// Starts at 1 because the per-thread notes in the mode stubs use 0 for no context yet.
std::atomic<std::uint64_t> g_next_instance_id{1};
}  // namespace

RunContext::RunContext(ui::Window& main_window)
    : window(main_window),
      automation(std::make_unique<bridge::AutomationWrapper>()),
      instance_id(g_next_instance_id++) {}

RunContext::~RunContext() {
  // The stop requests come before the joins, so a worker in a stoppable wait ends instead of
  // holding up destruction. The automation object goes last because the worker may use it until
  // joined.
  window_closing.request_stop();
  running = false;
  worker.request_stop();
  worker.join();
  init_thread.join();
  automation.reset();
}

std::unique_ptr<RunContext> InitGlobals(ui::Window& main_window) {
  return std::make_unique<RunContext>(main_window);
}

void FreeGlobals(std::unique_ptr<RunContext>& context) { context.reset(); }

void RunContext::WindowActionLog::append(std::string gbk_text) {
  window_.edit_append_text(ui::kActionLog, std::move(gbk_text));
}

play::Session RunContext::make_session(std::stop_token stop) {
  return play::Session{
      .automation = *automation,
      .clock = platform::current_clock(),
      .stop = std::move(stop),
      .action_log = action_log,
      .settings = settings,
      .catalogue = resources::catalogue(),
      .resource_folder = resource_folder,
      .screenshot_folder = screenshot_folder,
      .bound_window = bound_window,
      .running = running,
      .after_wait =
          [this] {
            // A wait on the worker must not run the window's tasks.
            if (!window.is_window_thread()) return;
            window.process_pending();
            platform::process_events();
          },
  };
}

}  // namespace kethra::control
