/*
 * Puts a play session together over a given component object or the host one, measures its waits,
 * binds it to a window and takes it down again.
 */
#include "tests/practice/practice_session.h"

#include <stdexcept>

#include "bridge/host/component_object.h"
#include "play/primitives.h"
#include "resources/catalogue.h"

namespace kethra::testing {

// Adds the milliseconds asked for, and only when the wait ran to its end; one cut short by the
// stop adds nothing.
bool WaitTally::wait_ms(std::int64_t ms, std::stop_token stop) {
  const bool waited = clock_.wait_ms(ms, std::move(stop));
  if (waited && ms > 0) waited_ += ms;
  return waited;
}

PracticeSession::PracticeSession(platform::Clock& clock, const std::string& resource_folder,
                                 const std::string& screenshot_folder, std::shared_ptr<bridge::Dispatch> object)
    : tally_(clock) {
  automation_.AttachObject(object ? std::move(object) : std::make_shared<bridge::host::ComponentObject>());
  session_.emplace(play::Session{automation_, tally_, stop.get_token(), action_log, settings, resources::catalogue(),
                                 resource_folder, screenshot_folder, bound_, running});
}

PracticeSession::~PracticeSession() {
  // The session works on the members below, so it goes before they are unbound and released.
  session_.reset();
  if (bound_ != 0) automation_.UnBindWindow();
  automation_.ReleaseAutomationObject();
}

void PracticeSession::bind(platform::WindowHandle window) {
  if (automation_.BindWindow(static_cast<int>(window), "normal", "windows3", "normal", 0) != 1) {
    throw std::runtime_error("the practice game's window did not bind");
  }
  // Set only after a successful bind, because the destructor unbinds whenever this is not 0.
  bound_ = window;
  play::SetDictionaries(*session_);
}

}  // namespace kethra::testing
