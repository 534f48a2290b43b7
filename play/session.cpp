/*
 * Turns a requested stop into an exception, tells whether the bound window still exists and passes
 * text on to the action log.
 */
#include "play/session.h"

#include "platform/threads.h"

namespace kethra::play {

void CheckStop(const Session& session) { platform::throw_if_stopped(session.stop); }

bool BoundWindowGone(const Session& session) {
  const platform::WindowHandle window = session.bound_window.load();
  return window == 0 || !platform::is_window(window);
}

void Log(Session& session, std::string gbk_text) { session.action_log.append(std::move(gbk_text)); }

}  // namespace kethra::play
