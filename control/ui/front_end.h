// What shows the model: the headless front end shows nothing, the Win32 one
// is the real window. The Window drives it on the window thread, except
// wake(), which any thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "control/ui/window_model.h"

namespace kethra::control::ui {

class Window;

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // Builds the controls from the table and the model; false on failure.
  virtual bool create() = 0;
  // Shows the window, after "created" has run.
  virtual void show() {}
  // Brings one control up to date with the model.
  virtual void refresh(const Change& change) = 0;
  // Any thread: have the window thread run the Window's pending tasks soon.
  virtual void wake() = 0;
  // Runs the message loop until the window is gone. False: this front end
  // has no loop of its own and the Window waits for its tasks itself.
  virtual bool run_loop() = 0;
  // Removes the window (after "closing" has run).
  virtual void destroy() = 0;
  virtual bool save_page_pictures(const std::string& path_prefix) {
    (void)path_prefix;
    return false;
  }
  // A modal box owned by the window. Headless: the platform's box (scripted
  // answers on the host).
  virtual int message_box(const std::string& text, const std::string& caption, unsigned flags);
  // The window's handle (HWND); 0 when none.
  virtual std::uintptr_t native_handle() const { return 0; }
};

std::unique_ptr<FrontEnd> make_headless_front_end(Window& window);
// The platform's real window; the headless one on the host.
std::unique_ptr<FrontEnd> make_native_front_end(Window& window);

}  // namespace kethra::control::ui
