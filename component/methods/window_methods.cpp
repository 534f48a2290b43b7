// Window and screen queries by window handle.
#include "component/methods/arguments.h"
#include "component/methods/handlers.h"
#include "component/window_queries.h"

namespace kethra::component::handlers {
namespace {

std::int32_t handle_result(std::int64_t window) { return static_cast<std::int32_t>(window); }

Value box_out(Component& self, std::optional<Box> box, std::span<Value> args) {
  if (!box) return ok_result(self.fail(Error::WindowGone));
  args[1].i = box->left;
  args[2].i = box->top;
  args[3].i = box->right;
  args[4].i = box->bottom;
  return ok_result(true);
}

}  // namespace

Value get_client_size(Component& self, std::span<Value> args) {
  auto box = client_box(args[0].i);
  if (!box) return ok_result(self.fail(Error::WindowGone));
  args[1].i = box->right - box->left;
  args[2].i = box->bottom - box->top;
  return ok_result(true);
}

Value get_client_rect(Component& self, std::span<Value> args) { return box_out(self, client_box(args[0].i), args); }
Value get_window_rect(Component& self, std::span<Value> args) { return box_out(self, window_box(args[0].i), args); }

Value get_window_title(Component& self, std::span<Value> args) {
  if (!is_live_window(args[0].i)) self.fail(Error::WindowGone);
  return text_result(window_title(args[0].i));
}

Value get_window_class(Component& self, std::span<Value> args) {
  if (!is_live_window(args[0].i)) self.fail(Error::WindowGone);
  return text_result(window_class(args[0].i));
}

Value find_window(Component&, std::span<Value> args) {
  return int_result(handle_result(find_top_window(args[0].text, args[1].text)));
}

Value find_window_ex(Component&, std::span<Value> args) {
  return int_result(handle_result(find_child_window(args[0].i, args[1].text, args[2].text)));
}

// The out-arguments carry the point in and out.
Value client_to_screen(Component& self, std::span<Value> args) {
  auto box = client_box(args[0].i);
  if (!box) return ok_result(self.fail(Error::WindowGone));
  args[1].i += box->left;
  args[2].i += box->top;
  return ok_result(true);
}

Value screen_to_client(Component& self, std::span<Value> args) {
  auto box = client_box(args[0].i);
  if (!box) return ok_result(self.fail(Error::WindowGone));
  args[1].i -= box->left;
  args[2].i -= box->top;
  return ok_result(true);
}

Value get_foreground_window(Component&, std::span<Value>) { return int_result(handle_result(foreground_window())); }

Value get_window_process_id(Component& self, std::span<Value> args) {
  if (!is_live_window(args[0].i)) self.fail(Error::WindowGone);
  return int_result(static_cast<std::int32_t>(window_process_id(args[0].i)));
}

// Flag 0: the window exists; 2: it is visible. Other flags are not answered.
Value get_window_state(Component& self, std::span<Value> args) {
  switch (args[1].i) {
    case 0: return ok_result(is_live_window(args[0].i));
    case 2: return ok_result(is_live_window(args[0].i) && window_visible(args[0].i));
    default: return ok_result(self.fail(Error::NotSupported));
  }
}

Value set_window_text(Component& self, std::span<Value> args) {
  return ok_result(change_window_title(args[0].i, args[1].text) || self.fail(Error::WindowGone));
}

// Moves the window's top-left corner to a screen point, keeping its size.
Value move_window(Component& self, std::span<Value> args) {
  return ok_result(place_window(args[0].i, args[1].i, args[2].i) || self.fail(Error::WindowGone));
}

Value set_window_size(Component& self, std::span<Value> args) {
  if (args[1].i <= 0 || args[2].i <= 0) return ok_result(self.fail(Error::BadArgument));
  return ok_result(resize_window(args[0].i, args[1].i, args[2].i, false) || self.fail(Error::WindowGone));
}

Value set_client_size(Component& self, std::span<Value> args) {
  if (args[1].i <= 0 || args[2].i <= 0) return ok_result(self.fail(Error::BadArgument));
  return ok_result(resize_window(args[0].i, args[1].i, args[2].i, true) || self.fail(Error::WindowGone));
}

Value get_screen_depth(Component&, std::span<Value>) { return int_result(screen_depth()); }

Value get_screen_width(Component&, std::span<Value>) { return int_result(screen_width()); }
Value get_screen_height(Component&, std::span<Value>) { return int_result(screen_height()); }

}  // namespace kethra::component::handlers
