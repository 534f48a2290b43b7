// Host: there is no real window; both presentations are headless. Posted
// tasks also run from the platform's process_events() on the window thread
// (the thread that opens the window), so a pumping wait there keeps the
// window's writes flowing.
#include <atomic>
#include <memory>
#include <thread>

#include "control/ui/headless_front_end.h"
#include "control/ui/window.h"
#include "platform/processes.h"

namespace kethra::control::ui {

namespace {

class HostFrontEnd : public HeadlessFrontEnd {
 public:
  explicit HostFrontEnd(std::shared_ptr<std::atomic<Window*>> owner)
      : HeadlessFrontEnd([owner, window_thread = std::this_thread::get_id()] {
          platform::host_post_task(window_thread, [owner] {
            Window* window = owner->load();
            if (window != nullptr && window->is_window_thread()) window->process_pending();
          });
        }),
        owner_(std::move(owner)) {}
  ~HostFrontEnd() override { owner_->store(nullptr); }

 private:
  std::shared_ptr<std::atomic<Window*>> owner_;
};

}  // namespace

std::unique_ptr<FrontEnd> make_headless_front_end(Window& window) {
  return std::make_unique<HostFrontEnd>(std::make_shared<std::atomic<Window*>>(&window));
}

std::unique_ptr<FrontEnd> make_native_front_end(Window& window) { return make_headless_front_end(window); }

}  // namespace kethra::control::ui
