#pragma once
// The frame around every handler of the table: the object's lock, the last
// error reset, the argument count checked, and no exception leaving the call.
#include <exception>
#include <mutex>
#include <span>

#include "component/component.h"
#include "component/methods/method.h"

namespace kethra::component {

template <Handler handler, std::size_t arity, Type result, bool keeps_last_error>
Value guarded(Component& self, std::span<Value> args) {
  std::lock_guard lock(self.call_lock());
  if (!keeps_last_error) self.clear_error();
  if (args.size() != arity) {
    self.fail(Error::BadArgument);
    return failure_value(result);
  }
  try {
    return handler(self, args);
  } catch (const std::exception&) {
    self.fail(Error::Internal);
  } catch (...) {
    self.fail(Error::Internal);
  }
  return failure_value(result);
}

// A method of the published interface that this component does not do.
template <Type result>
Value unsupported(Component& self, std::span<Value>) {
  std::lock_guard lock(self.call_lock());
  self.fail(Error::NotSupported);
  return failure_value(result);
}

}  // namespace kethra::component
