#pragma once
// Calls a method of the table by name, as the in-process dispatch does.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "component/component.h"
#include "component/methods/method.h"

namespace kethra::component::testing {

inline Value call(Component& self, std::string_view name, std::vector<Value> args = {}) {
  const Method* method = find_method(name);
  if (method == nullptr) {
    ADD_FAILURE() << "no method " << name;
    return {};
  }
  return method->handler(self, args);
}

// For methods with out-arguments: the arguments stay with the caller.
inline Value call_with(Component& self, std::string_view name, std::vector<Value>& args) {
  const Method* method = find_method(name);
  if (method == nullptr) {
    ADD_FAILURE() << "no method " << name;
    return {};
  }
  return method->handler(self, args);
}

inline Value I(int v) { return Value::of_int(v); }
inline Value O() { return Value::of_out_int(0); }
inline Value S(std::string v) { return Value::of_text(std::move(v)); }
inline Value D(double v) { return Value::of_double(v); }

}  // namespace kethra::component::testing
