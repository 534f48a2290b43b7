/*
 * Ties the window, the run context and the handlers into one object and runs the message loop on
 * it. Constructing a Program registers the handlers before the window is opened, so the created
 * event already finds its handler. StartProgram holds the object on its stack, so both return
 * paths free the context.
 */
#include "control/program.h"

#include <exception>
#include <functional>
#include <string>

#include "control/binding.h"
#include "control/modes.h"
#include "control/run_control.h"
#include "control/startup.h"
#include "control/tower_list.h"
#include "control/window_handlers.h"
#include "platform/threads.h"

namespace kethra::control {

namespace {

// No exception leaves a handler into the window's event dispatch.
ui::Handler guarded(ui::Window& window, std::function<void(const ui::EventArgs&)> body) {
  return [&window, body = std::move(body)](const ui::EventArgs& args) {
    try {
      body(args);
    } catch (const platform::StopRequested&) {
      // The window is closing: the handler's wait ended it.
    } catch (const std::exception& error) {
      window.edit_append_text(ui::kActionLog, std::string("操作出错：") + error.what() + "\r\n");
    }
  };
}

}  // namespace

void register_handlers(ui::Window& window, RunContext& context) {
  // The handlers keep this pointer by value and outlive this call, so the context must last as
  // long as the window dispatches events to them.
  RunContext* c = &context;
  const auto simple = [&](const char* name, void (*handler)(RunContext&)) {
    window.on(name, guarded(window, [c, handler](const ui::EventArgs&) { handler(*c); }));
  };
  simple("OnWindowCreated", OnWindowCreated);
  simple("OnWindowFirstActivated", OnWindowFirstActivated);
  simple("OnWindowClosing", OnWindowClosing);
  simple("BindGameWindow", BindGameWindow);
  simple("StartStopToggle", StartStopToggle);
  simple("ClearActionLog", ClearActionLog);
  simple("OnDailyTasksClicked", OnDailyTasksClicked);
  simple("AddTowerTask", AddTowerTask);
  simple("DeleteTowerTask", DeleteTowerTask);
  simple("ClearTowerTasks", ClearTowerTasks);
  simple("OnTowerRowSelected", OnTowerRowSelected);
  window.on("OnFloorBoxKeyDown", guarded(window, [c](const ui::EventArgs& args) {
              OnFloorBoxKeyDown(*c, args.key_code, args.modifiers);
            }));
  for (const ModeRow& mode : mode_table()) ui::register_mode_handler(window, mode.radio_button, mode.order_buttons);
}

// window_ is declared first, so it is already built when InitGlobals binds a reference to it.
Program::Program() : context_(InitGlobals(window_)) { register_handlers(window_, *context_); }

// Runs before the members are destroyed, so the threads are joined while window_ still exists for
// them to use.
Program::~Program() { FreeGlobals(context_); }

int StartProgram(ui::Presentation presentation) {
  Program program;
  if (!program.window().open(presentation)) return 1;
  return program.window().run();
}

}  // namespace kethra::control
