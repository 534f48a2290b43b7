#include "control/run_context.h"

#include "bridge/automation_wrapper.h"

namespace kethra::control {

const char* const kContactText = "反馈：见随附说明";

namespace {
thread_local const std::stop_token* t_worker_stop = nullptr;
std::atomic<std::uint64_t> g_next_instance_id{1};
}  // namespace

RunContext::RunContext(ui::Window& main_window)
    : window(main_window),
      automation(std::make_unique<bridge::AutomationWrapper>()),
      instance_id(g_next_instance_id++) {}

RunContext::~RunContext() {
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

std::stop_token current_stop_token(const RunContext& context) {
  if (t_worker_stop != nullptr) return *t_worker_stop;
  return context.window_closing.get_token();
}

WorkerStopScope::WorkerStopScope(std::stop_token stop) : previous_(t_worker_stop), stop_(std::move(stop)) {
  t_worker_stop = &stop_;
}

WorkerStopScope::~WorkerStopScope() { t_worker_stop = previous_; }

void check_stop(const RunContext& context) { platform::throw_if_stopped(current_stop_token(context)); }

}  // namespace kethra::control
