#pragma once
// The one call frame of every forwarding operation: look the method up by
// name on every call, hand each argument over as a copy of its declared type,
// copy out-arguments back into the caller's variables, and convert the result.
// An empty object, an unknown name or a failed call gives 0 or the empty text.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "bridge/dispatch.h"

namespace kethra::bridge {

// A number result truncated toward zero to a 32-bit integer (3.99 -> 3,
// -0.5 -> 0). NaN gives 0; values beyond the 32-bit range saturate.
std::int32_t truncate_to_int32(double value);

std::int32_t call_int(Dispatch* object, std::string_view name, std::initializer_list<Arg> args);
std::string call_text(Dispatch* object, std::string_view name, std::initializer_list<Arg> args);
// ReadFloat and ReadDouble: the double as the method returned it.
double call_double(Dispatch* object, std::string_view name, std::initializer_list<Arg> args);

}  // namespace kethra::bridge
