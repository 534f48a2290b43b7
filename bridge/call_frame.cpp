#include "bridge/call_frame.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace kethra::bridge {
namespace {

// Looks the method up and invokes it with copies of the arguments; on success
// the out-arguments' values are copied back into the callers' variables.
std::optional<Reply> call(Dispatch* object, std::string_view name, std::initializer_list<Arg> args,
                          ResultKind want) {
  if (object == nullptr) return std::nullopt;
  std::int32_t id = 0;
  if (!object->get_id(name, id)) return std::nullopt;
  std::vector<Arg> copies(args.begin(), args.end());
  Reply reply;
  if (!object->invoke(id, copies, want, reply)) return std::nullopt;
  for (const Arg& copy : copies) {
    if (copy.type == ArgType::OutInt && copy.out != nullptr) *copy.out = copy.i;
  }
  return reply;
}

}  // namespace

std::int32_t truncate_to_int32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);  // truncates toward zero
}

std::int32_t call_int(Dispatch* object, std::string_view name, std::initializer_list<Arg> args) {
  const auto reply = call(object, name, args, ResultKind::Int);
  return reply ? truncate_to_int32(reply->number) : 0;
}

std::string call_text(Dispatch* object, std::string_view name, std::initializer_list<Arg> args) {
  auto reply = call(object, name, args, ResultKind::Text);
  return reply ? std::move(reply->text) : std::string();
}

double call_double(Dispatch* object, std::string_view name, std::initializer_list<Arg> args) {
  const auto reply = call(object, name, args, ResultKind::Double);
  return reply ? reply->number : 0.0;
}

}  // namespace kethra::bridge
