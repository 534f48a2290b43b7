#include "bridge/host/component_object.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "component/component.h"
#include "component/methods/conversion.h"
#include "component/methods/method.h"

namespace kethra::bridge::host {
namespace {

using component::Type;
using component::Value;

// The frame's copy of an argument as a value of the same kind.
Value passed_value(const Arg& arg) {
  switch (arg.type) {
    case ArgType::Int: return Value::of_int(arg.i);
    case ArgType::OutInt: return Value::of_out_int(arg.i);
    case ArgType::Text: return Value::of_text(arg.text);
    case ArgType::Double: return Value::of_double(arg.d);
    case ArgType::Float: return Value::of_float(arg.f);
  }
  return Value{};
}

// The result in the form the caller asked for, as the automation service
// converts a result variant.
bool to_reply(const Value& value, ResultKind want, Reply& reply) {
  const std::optional<Value> converted = component::convert(value, want == ResultKind::Text ? Type::Text : Type::Double);
  if (!converted) return false;
  if (want == ResultKind::Text) {
    reply.text = converted->text;
  } else {
    reply.number = converted->d;
  }
  return true;
}

}  // namespace

ComponentObject::ComponentObject() : state_(std::make_unique<component::Component>()) {}

ComponentObject::~ComponentObject() = default;

bool ComponentObject::get_id(std::string_view name, std::int32_t& id) {
  const component::Method* method = component::find_method(name);
  if (method == nullptr) return false;
  id = component::dispatch_id(*method);
  return true;
}

bool ComponentObject::invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) {
  const component::Method* found = component::method_of_dispatch_id(id);
  if (found == nullptr) return false;
  const component::Method& method = *found;
  if (args.size() != method.params.size()) return false;

  std::vector<Value> values;
  values.reserve(args.size());
  for (std::size_t k = 0; k < args.size(); ++k) {
    const Value passed = passed_value(args[k]);
    std::optional<Value> value = component::to_parameter(&passed, method.params[k]);
    if (!value) return false;
    values.push_back(std::move(*value));
  }

  Value result;
  try {
    result = method.handler(*state_, values);
  } catch (const std::exception&) {
    return false;  // nothing crosses the object's boundary
  }

  // Every argument went by reference: what the method stored in an integer
  // parameter goes back to the frame's copy.
  for (std::size_t k = 0; k < args.size(); ++k) {
    const Type declared = method.params[k];
    if (args[k].type == ArgType::OutInt && (declared == Type::Int || declared == Type::OutInt))
      args[k].i = values[k].i;
  }
  return to_reply(result, want, reply);
}

}  // namespace kethra::bridge::host
