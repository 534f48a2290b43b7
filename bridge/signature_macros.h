#pragma once
// Turns the argument-type tuples of KETHRA_FORWARDING_LIST into C++ parameter
// lists and frame arguments, so each forwarding operation is written once.
// Parameters are named a0, a1, ... in call order.

#define KETHRA_BRIDGE_CAT_(a, b) a##b
#define KETHRA_BRIDGE_CAT(a, b) KETHRA_BRIDGE_CAT_(a, b)

// Number of arguments, 0 to 12.
#define KETHRA_BRIDGE_NARGS(...) \
  KETHRA_BRIDGE_NARGS_(__VA_OPT__(__VA_ARGS__, ) 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define KETHRA_BRIDGE_NARGS_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, n, ...) n

// Applies m(type, index) to each type, joined by commas.
#define KETHRA_BRIDGE_MAP(m, ...) \
  KETHRA_BRIDGE_CAT(KETHRA_BRIDGE_MAP_, KETHRA_BRIDGE_NARGS(__VA_ARGS__))(m __VA_OPT__(, ) __VA_ARGS__)
#define KETHRA_BRIDGE_MAP_0(m)
#define KETHRA_BRIDGE_MAP_1(m, t0) m(t0, 0)
#define KETHRA_BRIDGE_MAP_2(m, t0, t1) KETHRA_BRIDGE_MAP_1(m, t0), m(t1, 1)
#define KETHRA_BRIDGE_MAP_3(m, t0, t1, t2) KETHRA_BRIDGE_MAP_2(m, t0, t1), m(t2, 2)
#define KETHRA_BRIDGE_MAP_4(m, t0, t1, t2, t3) KETHRA_BRIDGE_MAP_3(m, t0, t1, t2), m(t3, 3)
#define KETHRA_BRIDGE_MAP_5(m, t0, t1, t2, t3, t4) KETHRA_BRIDGE_MAP_4(m, t0, t1, t2, t3), m(t4, 4)
#define KETHRA_BRIDGE_MAP_6(m, t0, t1, t2, t3, t4, t5) \
  KETHRA_BRIDGE_MAP_5(m, t0, t1, t2, t3, t4), m(t5, 5)
#define KETHRA_BRIDGE_MAP_7(m, t0, t1, t2, t3, t4, t5, t6) \
  KETHRA_BRIDGE_MAP_6(m, t0, t1, t2, t3, t4, t5), m(t6, 6)
#define KETHRA_BRIDGE_MAP_8(m, t0, t1, t2, t3, t4, t5, t6, t7) \
  KETHRA_BRIDGE_MAP_7(m, t0, t1, t2, t3, t4, t5, t6), m(t7, 7)
#define KETHRA_BRIDGE_MAP_9(m, t0, t1, t2, t3, t4, t5, t6, t7, t8) \
  KETHRA_BRIDGE_MAP_8(m, t0, t1, t2, t3, t4, t5, t6, t7), m(t8, 8)
#define KETHRA_BRIDGE_MAP_10(m, t0, t1, t2, t3, t4, t5, t6, t7, t8, t9) \
  KETHRA_BRIDGE_MAP_9(m, t0, t1, t2, t3, t4, t5, t6, t7, t8), m(t9, 9)
#define KETHRA_BRIDGE_MAP_11(m, t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10) \
  KETHRA_BRIDGE_MAP_10(m, t0, t1, t2, t3, t4, t5, t6, t7, t8, t9), m(t10, 10)
#define KETHRA_BRIDGE_MAP_12(m, t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11) \
  KETHRA_BRIDGE_MAP_11(m, t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10), m(t11, 11)

// A parameter declaration: (Int, 3) -> std::int32_t a3.
#define KETHRA_BRIDGE_PARAM(type, n) KETHRA_BRIDGE_PARAM_##type(a##n)
#define KETHRA_BRIDGE_PARAM_Int(a) std::int32_t a
#define KETHRA_BRIDGE_PARAM_OutInt(a) std::int32_t& a
#define KETHRA_BRIDGE_PARAM_Text(a) const std::string& a
#define KETHRA_BRIDGE_PARAM_Double(a) double a
#define KETHRA_BRIDGE_PARAM_Float(a) float a
#define KETHRA_BRIDGE_PARAMS(...) KETHRA_BRIDGE_MAP(KETHRA_BRIDGE_PARAM __VA_OPT__(, ) __VA_ARGS__)

// The frame's argument for a parameter: (OutInt, 3) -> Arg::of_out(a3).
#define KETHRA_BRIDGE_ARG(type, n) KETHRA_BRIDGE_ARG_##type(a##n)
#define KETHRA_BRIDGE_ARG_Int(a) ::kethra::bridge::Arg::of_int(a)
#define KETHRA_BRIDGE_ARG_OutInt(a) ::kethra::bridge::Arg::of_out(a)
#define KETHRA_BRIDGE_ARG_Text(a) ::kethra::bridge::Arg::of_text(a)
#define KETHRA_BRIDGE_ARG_Double(a) ::kethra::bridge::Arg::of_double(a)
#define KETHRA_BRIDGE_ARG_Float(a) ::kethra::bridge::Arg::of_float(a)
#define KETHRA_BRIDGE_ARGS(...) KETHRA_BRIDGE_MAP(KETHRA_BRIDGE_ARG __VA_OPT__(, ) __VA_ARGS__)

// The type token as an ArgType value: Int -> ArgType::Int.
#define KETHRA_BRIDGE_TYPE(type, n) ::kethra::bridge::ArgType::type
#define KETHRA_BRIDGE_TYPES(...) KETHRA_BRIDGE_MAP(KETHRA_BRIDGE_TYPE __VA_OPT__(, ) __VA_ARGS__)

// C++ result type and frame function of a result kind.
#define KETHRA_BRIDGE_RESULT_Int std::int32_t
#define KETHRA_BRIDGE_RESULT_Text std::string
#define KETHRA_BRIDGE_RESULT_Double double
#define KETHRA_BRIDGE_CALL_Int ::kethra::bridge::call_int
#define KETHRA_BRIDGE_CALL_Text ::kethra::bridge::call_text
#define KETHRA_BRIDGE_CALL_Double ::kethra::bridge::call_double

// Strips the parentheses of a type tuple: KETHRA_BRIDGE_UNPACK (Int, Text) -> Int, Text.
#define KETHRA_BRIDGE_UNPACK(...) __VA_ARGS__
