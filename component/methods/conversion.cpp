/*
 * Reads a caller's value as the type a method declares, with double as the common form between the
 * numeric types. to_parameter deals with an argument that was not passed and leaves the rest to
 * convert, which writes text directly and otherwise narrows the number to the declared type. A
 * mismatch travels up as nullopt, and only to_parameter may replace it with a value.
 */
#include "component/methods/conversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/text.h"

namespace kethra::component {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A whole text as one decimal number: blanks around it, an optional sign,
// digits with an optional point and exponent. No hexadecimal, no "inf".
std::optional<double> number_in(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The sign was taken off above because from_chars accepts no '+'. Requiring a digit or point
  // here keeps out what from_chars would accept by itself: "inf", "nan" and a second sign, as in
  // "+-5".
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
    return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "12px" stops after 12 and is refused, and "1e999" fails
  // as out of range.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> number_of(const Value& passed) {
  switch (passed.type) {
    case Type::Int:
    case Type::OutInt: return passed.i;
    case Type::Double: return passed.d;
    case Type::Float: return passed.f;
    case Type::Text: return number_in(passed.text);
  }
  return std::nullopt;
}

std::optional<std::int32_t> int_of(double value) {
  // 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(value);  // the default mode: half to even
  // The range test is negated as a whole so that NaN, which fails every comparison, is refused
  // too. Casting a value outside the range would be undefined behaviour.
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
    return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

std::string text_of(const Value& passed) {
  switch (passed.type) {
    case Type::Text: return passed.text;
    case Type::Int:
    case Type::OutInt: return platform::to_text(passed.i);
    case Type::Double: return platform::to_text(passed.d);
    case Type::Float: return platform::to_text(static_cast<double>(passed.f));
  }
  return {};
}

}  // namespace

std::optional<Value> convert(const Value& passed, Type declared) {
  // Text comes first because it needs no number, so this conversion has no mismatch.
  if (declared == Type::Text) return Value::of_text(text_of(passed));
  const std::optional<double> number = number_of(passed);
  if (!number) return std::nullopt;
  switch (declared) {
    case Type::Int:
    case Type::OutInt: {
      const std::optional<std::int32_t> i = int_of(*number);
      if (!i) return std::nullopt;
      return declared == Type::Int ? Value::of_int(*i) : Value::of_out_int(*i);
    }
    case Type::Double: return Value::of_double(*number);
    case Type::Float: return Value::of_float(static_cast<float>(*number));
    case Type::Text: break;
  }
  return std::nullopt;
}

std::optional<Value> to_parameter(const Value* passed, Type declared) {
  if (passed == nullptr) return zero_value(declared);
  std::optional<Value> value = convert(*passed, declared);
  // The text "abc" starts an out-integer at 0 but stays a mismatch for a plain Int.
  if (!value && declared == Type::OutInt) return Value::of_out_int(0);
  return value;
}

}  // namespace kethra::component
