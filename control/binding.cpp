/*
 * Takes the game from not running to bound in fixed steps: start it, create the automation object,
 * find its window, bind. Either failure sets last_binding_failed, shows its own text and returns
 * before bound_window is changed or the start button enabled.
 */
#include "control/binding.h"

#include "bridge/automation_wrapper.h"
#include "control/discovery.h"
#include "control/ui/window.h"
#include "platform/processes.h"
#include "play/primitives.h"

namespace kethra::control {

void BindGameWindow(RunContext& context) {
  ui::Window& window = context.window;
  play::Session session = context.make_session(context.window_closing.get_token());
  // The process is looked for before each start, so a game that is already running is not started
  // again.
  while (!FindGameProcess(kGameProcessName)) {
    platform::shell_execute("open", context.game_executable());
    play::DelayPumping(session, kGameStartPauseMs);
  }

  context.automation->RegisterComponent(context.settings_folder + "\\");
  if (context.automation->CreateAutomationObject() != 1) {
    context.last_binding_failed = true;
    window.set_text(ui::kStatusLabel, kObjectFailedText);
    return;
  }

  const platform::WindowHandle game = FindTopWindow(std::string(kGameWindowTitle));
  const int bound = context.automation->BindWindow(static_cast<int>(game), "normal", "windows3", "normal", 0);
  if (bound != 1) {
    context.last_binding_failed = true;
    window.set_text(ui::kStatusLabel, kBindRefusedText);
    return;
  }
  // Reached only when BindWindow returned 1, so the context records just handles that were bound.
  context.bound_window = game;
  context.last_binding_failed = false;
  window.set_text(ui::kStatusLabel, kBoundText);
  window.set_disabled(ui::kStartButton, false);
}

}  // namespace kethra::control
