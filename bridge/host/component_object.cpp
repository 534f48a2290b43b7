#include "bridge/host/component_object.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "component/component.h"
#include "component/methods/method.h"
#include "platform/text.h"

namespace kethra::bridge::host {
namespace {

using component::Type;
using component::Value;

// A whole text read as a number, as the automation service reads a string
// for a numeric parameter; nullopt when it is not one.
std::optional<double> parse_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> number_of(const Arg& arg) {
  switch (arg.type) {
    case ArgType::Int:
    case ArgType::OutInt: return arg.i;
    case ArgType::Double: return arg.d;
    case ArgType::Float: return arg.f;
    case ArgType::Text: return parse_number(arg.text);
  }
  return std::nullopt;
}

// A number for an integer parameter: rounded half to even, as the automation
// service converts; nullopt when it does not fit.
std::optional<std::int32_t> int_of(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

// The argument as the declared type of the parameter, or nullopt (a type
// mismatch fails the call).
std::optional<Value> to_parameter(const Arg& arg, Type declared) {
  if (declared == Type::Text) {
    switch (arg.type) {
      case ArgType::Text: return Value::of_text(arg.text);
      case ArgType::Int:
      case ArgType::OutInt: return Value::of_text(platform::to_text(arg.i));
      case ArgType::Double: return Value::of_text(platform::to_text(arg.d));
      case ArgType::Float: return Value::of_text(platform::to_text(static_cast<double>(arg.f)));
    }
    return std::nullopt;
  }
  const auto number = number_of(arg);
  if (!number) return std::nullopt;
  switch (declared) {
    case Type::Int:
    case Type::OutInt: {
      const auto i = int_of(*number);
      if (!i) return std::nullopt;
      return declared == Type::Int ? Value::of_int(*i) : Value::of_out_int(*i);
    }
    case Type::Double: return Value::of_double(*number);
    case Type::Float: return Value::of_float(static_cast<float>(*number));
    case Type::Text: break;
  }
  return std::nullopt;
}

bool to_reply(const Value& value, ResultKind want, Reply& reply) {
  if (want == ResultKind::Text) {
    switch (value.type) {
      case Type::Text: reply.text = value.text; return true;
      case Type::Int:
      case Type::OutInt: reply.text = platform::to_text(value.i); return true;
      case Type::Double: reply.text = platform::to_text(value.d); return true;
      case Type::Float: reply.text = platform::to_text(static_cast<double>(value.f)); return true;
    }
    return false;
  }
  switch (value.type) {
    case Type::Int:
    case Type::OutInt: reply.number = value.i; return true;
    case Type::Double: reply.number = value.d; return true;
    case Type::Float: reply.number = value.f; return true;
    case Type::Text: {
      const auto number = parse_number(value.text);
      if (!number) return false;
      reply.number = *number;
      return true;
    }
  }
  return false;
}

}  // namespace

ComponentObject::ComponentObject() : state_(std::make_unique<component::Component>()) {}

ComponentObject::~ComponentObject() = default;

bool ComponentObject::get_id(std::string_view name, std::int32_t& id) {
  const component::Method* method = component::find_method(name);
  if (method == nullptr) return false;
  id = static_cast<std::int32_t>(method - component::methods().data()) + 1;
  return true;
}

bool ComponentObject::invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) {
  const auto table = component::methods();
  if (id < 1 || static_cast<std::size_t>(id) > table.size()) return false;
  const component::Method& method = table[static_cast<std::size_t>(id) - 1];
  if (args.size() != method.params.size()) return false;

  std::vector<Value> values;
  values.reserve(args.size());
  for (std::size_t k = 0; k < args.size(); ++k) {
    auto value = to_parameter(args[k], method.params[k]);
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
