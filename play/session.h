// What the screen flows and the battle share while a run goes on: the one
// automation object, the clock, the worker's stop token, the action log, the
// run settings, the catalogue of the game's looks, the folders, the window
// the component is bound to, the running flag and the last click points.
//
// The run context makes one for the worker at each run start (and one for a
// window-thread wait such as the binding's); tests make their own.
#pragma once

#include <atomic>
#include <functional>
#include <stop_token>
#include <string>

#include "platform/processes.h"
#include "play/action_log.h"
#include "play/geometry.h"
#include "play/run_settings.h"

namespace kethra::bridge {
class AutomationWrapper;
}
namespace kethra::platform {
class Clock;
}
namespace kethra::resources {
struct Catalogue;
}

namespace kethra::play {

struct Session {
  bridge::AutomationWrapper& automation;
  // Every wait of the flows and the battle runs on this clock.
  platform::Clock& clock;
  // The one stop of this thread's waits, click loops and component calls:
  // once requested they throw platform::StopRequested.
  std::stop_token stop;
  ActionLog& action_log;
  const RunSettings& settings;
  const resources::Catalogue& catalogue;
  // The unpacked resources, ending with "\" (template path lists start here).
  std::string resource_folder;
  // Desktop folder + "截图\": prompt and reward screenshots go here.
  std::string screenshot_folder;
  // The window the component is bound to (0 before the first binding).
  // Click loops end once it is gone.
  const std::atomic<platform::WindowHandle>& bound_window;
  // True from "启动" until "停止".
  const std::atomic<bool>& running;
  // The point of ClickTemplate's last click, and of the last 杀 card played.
  Point last_click{};
  Point last_sha{};
  // Run after every wait: lets the calling thread's pending events go on
  // (the window adapter handles its tasks when called on the window thread).
  // Empty: nothing to run.
  std::function<void()> after_wait{};
};

// Throws platform::StopRequested when the session's stop was requested.
void CheckStop(const Session& session);

// True when no window is bound or the bound window no longer exists.
bool BoundWindowGone(const Session& session);

// Appends one action-log text (GBK, the caller writes the "\r\n").
void Log(Session& session, std::string gbk_text);

}  // namespace kethra::play
