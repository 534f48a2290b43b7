// A play session as the worker has one: the automation object created
// through the host component, bound to a window, on the sandbox's virtual
// clock, with the real catalogue, an action log in memory and a stop of the
// test's own.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <stop_token>

#include "bridge/automation_wrapper.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "play/session.h"
#include "resources/catalogue.h"

namespace kethra::play::testing {

struct BoundSession {
  explicit BoundSession(platform::Clock& clock) : session(make(clock)) {}

  // Sets the component up in C:\kethra and binds the window.
  void bind(platform::WindowHandle window) {
    automation.RegisterComponent("C:\\kethra\\");
    ASSERT_TRUE(automation.CreateAutomationObject());
    ASSERT_EQ(automation.BindWindow(static_cast<int>(window), "normal", "windows3", "normal", 0), 1);
    bound_window = window;
  }

  bridge::AutomationWrapper automation;
  MemoryActionLog action_log;
  RunSettings settings;
  std::stop_source stop;
  std::atomic<platform::WindowHandle> bound_window{0};
  std::atomic<bool> running{true};
  Session session;

 private:
  Session make(platform::Clock& clock) {
    return Session{.automation = automation,
                   .clock = clock,
                   .stop = stop.get_token(),
                   .action_log = action_log,
                   .settings = settings,
                   .catalogue = resources::catalogue(),
                   .resource_folder = "C:\\temp\\",
                   .screenshot_folder = "C:\\desktop\\截图\\",
                   .bound_window = bound_window,
                   .running = running};
  }
};

}  // namespace kethra::play::testing
