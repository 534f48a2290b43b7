// BindWindow and its sisters: which window every later call acts on.
#include "component/methods/arguments.h"
#include "component/methods/handlers.h"

namespace kethra::component::handlers {

// Opens the new binding completely before the component is touched, so self.bind only ever
// receives a finished one.
Value bind_window(Component& self, std::span<Value> args) {
  Error why = Error::None;
  auto binding = open_binding(args[0].i, args[1].text, args[2].text, args[3].text, args[4].i, why);
  if (!binding) {
    // A failed bind leaves an earlier binding as it was.
    self.fail(why);
    return ok_result(false);
  }
  self.bind(std::move(*binding));
  return ok_result(true);
}

Value un_bind_window(Component& self, std::span<Value>) {
  if (!self.bound()) return ok_result(self.fail(Error::NotBound));
  self.unbind();
  return ok_result(true);
}

Value force_un_bind_window(Component& self, std::span<Value> args) {
  // The handle must equal the bound one, so a caller with another window's handle cannot end this
  // binding. A mismatch is reported as NotBound, the same as having no binding.
  if (!self.bound() || self.bound_window() != args[0].i) return ok_result(self.fail(Error::NotBound));
  self.unbind();
  return ok_result(true);
}

Value is_bind(Component& self, std::span<Value> args) {
  // A matching handle is not enough: without a display the answer is still 0.
  return ok_result(self.bound() && self.bound_window() == args[0].i && self.display() != nullptr);
}

Value get_bind_window(Component& self, std::span<Value>) {
  if (!self.bound()) self.fail(Error::NotBound);
  // When unbound, the error is set but bound_window() is still what the caller gets.
  return int_result(static_cast<std::int32_t>(self.bound_window()));
}

}  // namespace kethra::component::handlers
