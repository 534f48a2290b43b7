#pragma once
// Host build: which Display and Input stand behind a window handle of the
// platform's host window registry. The practice game registers its window here,
// and BindWindow on the host binds to whatever is registered.
#include <cstdint>
#include <memory>

#include "component/display.h"
#include "component/input.h"

namespace kethra::component::host {

struct WindowBackend {
  std::shared_ptr<Display> display;
  std::shared_ptr<Input> input;
};

void register_window_backend(std::int64_t window, WindowBackend backend);
void unregister_window_backend(std::int64_t window);
// An empty backend when nothing is registered for the window.
WindowBackend find_window_backend(std::int64_t window);

}  // namespace kethra::component::host
