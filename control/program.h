// The assistant as a whole: the main window, the run context and the event
// table's handlers wired together.
#pragma once

#include <memory>

#include "control/run_context.h"
#include "control/ui/window.h"

namespace kethra::control {

class Program {
 public:
  // InitGlobals: the window object and the run context, handlers registered.
  Program();
  // FreeGlobals.
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  ui::Window& window() { return window_; }
  RunContext& context() { return *context_; }

 private:
  ui::Window window_;
  std::unique_ptr<RunContext> context_;
};

// Registers every handler of the event table that the control layer owns
// (and the window's mode radio handlers). Each runs inside a guard: a stop of
// the window thread's waits (the window closing) ends the handler quietly.
void register_handlers(ui::Window& window, RunContext& context);

// The program's start routine: globals, the window opened (created event),
// its message loop until it is closed, then the globals freed. Returns 0, or
// 1 when the window cannot be made.
int StartProgram(ui::Presentation presentation = ui::Presentation::Native);

}  // namespace kethra::control
