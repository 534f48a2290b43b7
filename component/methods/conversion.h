#pragma once
// How a value passed across the late-bound interface is read as the type a
// method declares: the one rule for the COM server (from a VARIANT) and the
// host's in-process object alike, after the automation service's own.
#include <optional>

#include "component/methods/method.h"

namespace kethra::component {

// `passed` read as `declared`; nullopt when it cannot be (a type mismatch).
//  - to Text: a text as it is; an integer in decimal, a floating number in
//    its shortest decimal form.
//  - to Int / OutInt: a number rounded half to even; a text that is one
//    decimal number as a whole (blanks around it allowed), rounded the same.
//    A result outside 32 bits does not fit.
//  - to Double / Float: a number as it is; a text read as for Int.
std::optional<Value> convert(const Value& passed, Type declared);

// One argument of a call for a parameter of the declared type. `passed` null:
// the caller passed nothing there (an empty variant), which reads as 0 or the
// empty text. An out-integer's value is an input for only a few methods, so
// one that is no number starts as 0 instead of failing the call.
std::optional<Value> to_parameter(const Value* passed, Type declared);

}  // namespace kethra::component
