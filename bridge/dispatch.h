#pragma once
// A late-bound object: methods are looked up by name and invoked with typed
// arguments. Windows: a COM IDispatch. Host: the component's method table in
// process. The call frame (call_frame.h) is the only caller.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kethra::bridge {

// The declared type of one argument of a forwarding operation.
enum class ArgType { Int, OutInt, Text, Double, Float };

// What a forwarding operation hands back: a number truncated to a 32-bit
// integer, GBK text, or a double as it came.
enum class ResultKind { Int, Text, Double };

// One argument as the frame hands it over: a copy of the caller's value in
// its declared type. For OutInt, `i` starts as the caller's value; the object
// stores there what the method wrote into that parameter, and the frame
// copies it back through `out` into the caller's own variable.
struct Arg {
  ArgType type = ArgType::Int;
  std::int32_t i = 0;
  double d = 0;
  float f = 0;
  std::string text;            // GBK
  std::int32_t* out = nullptr;  // OutInt only: the caller's variable

  static Arg of_int(std::int32_t v) { Arg a; a.type = ArgType::Int; a.i = v; return a; }
  static Arg of_out(std::int32_t& v) { Arg a; a.type = ArgType::OutInt; a.i = v; a.out = &v; return a; }
  static Arg of_text(const std::string& v) { Arg a; a.type = ArgType::Text; a.text = v; return a; }
  static Arg of_double(double v) { Arg a; a.type = ArgType::Double; a.d = v; return a; }
  static Arg of_float(float v) { Arg a; a.type = ArgType::Float; a.f = v; return a; }
};

// The method's return value, already converted to what the caller asked for:
// `number` for ResultKind::Int and ResultKind::Double, `text` (GBK) for
// ResultKind::Text.
struct Reply {
  double number = 0;
  std::string text;
};

class Dispatch {
 public:
  virtual ~Dispatch() = default;
  // The id of the method with this dispatch name; false when the object has
  // no such method.
  virtual bool get_id(std::string_view name, std::int32_t& id) = 0;
  // Invokes the method as a method with `args` in call order. False when the
  // call failed (wrong count or types, the method failed, the result could
  // not be converted to `want`); `reply` is then unspecified.
  virtual bool invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) = 0;
};

}  // namespace kethra::bridge
