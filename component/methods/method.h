#pragma once
// The component's method table: every method by name with its signature and handler.
// The COM server (Windows) and the in-process object (host) both call handlers
// through this table after converting each argument to its declared type.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kethra::component {

enum class Type { Int, OutInt, Text, Double, Float };

// One argument or result. Text is GBK. An OutInt argument's handler writes its
// value into `i`, which the caller copies back into its own variable.
struct Value {
  Type type = Type::Int;
  std::int32_t i = 0;
  double d = 0;
  float f = 0;
  std::string text;

  static Value of_int(std::int32_t v) { Value x; x.type = Type::Int; x.i = v; return x; }
  static Value of_out_int(std::int32_t v) { Value x; x.type = Type::OutInt; x.i = v; return x; }
  static Value of_text(std::string v) { Value x; x.type = Type::Text; x.text = std::move(v); return x; }
  static Value of_double(double v) { Value x; x.type = Type::Double; x.d = v; return x; }
  static Value of_float(float v) { Value x; x.type = Type::Float; x.f = v; return x; }
};

// 0, 0.0 or the empty text, of the given type.
inline Value zero_value(Type type) {
  Value zero;
  zero.type = type;
  return zero;
}
// The value a method of this result type gives when it fails: its zero.
inline Value failure_value(Type result) { return zero_value(result); }

class Component;  // one object's state: binding, dictionaries, path, last error

using Handler = Value (*)(Component& self, std::span<Value> args);

struct Method {
  std::string_view name;     // dispatch name, letter case as published
  Type result;               // Int, Text or Double
  std::vector<Type> params;  // in call order
  Handler handler;           // unsupported methods answer the failure value and set the last error
  bool supported;            // false: the handler only reports failure
};

// Every method, in the published order.
std::span<const Method> methods();
// Lookup by name without ASCII letter case; nullptr when unknown.
const Method* find_method(std::string_view name);

// Dispatch ids: 1 + the method's index in the published order, the same for
// every object and every caller.
std::int32_t dispatch_id(const Method& method);
// The method of a dispatch id; nullptr for an id no method has.
const Method* method_of_dispatch_id(std::int32_t id);

}  // namespace kethra::component
