// The method table: names, signatures, and that every name answers honestly.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "component/component.h"
#include "component/methods/conversion.h"
#include "component/methods/method.h"
#include "platform/text.h"
#include "tests/component/call.h"

namespace kethra::component {
namespace {
using testing::call;
using T = Type;

TEST(MethodTable, NamesAreUniqueWithoutLetterCaseAndFoundInAnyCase) {
  std::set<std::string> seen;
  for (const Method& m : methods()) {
    EXPECT_TRUE(seen.insert(platform::to_lower(m.name)).second) << m.name;
    EXPECT_EQ(find_method(platform::to_upper(m.name)), &m) << m.name;
    EXPECT_TRUE(m.result == T::Int || m.result == T::Text || m.result == T::Double) << m.name;
    EXPECT_NE(m.handler, nullptr) << m.name;
  }
  EXPECT_EQ(find_method("NoSuchMethod"), nullptr);
  EXPECT_EQ(find_method(""), nullptr);
  EXPECT_EQ(find_method("FindPic "), nullptr);
}

TEST(MethodTable, PublishedOrderGivesTheDispatchIds) {
  auto table = methods();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.front().name, "CreateFoobarCustom");
  EXPECT_EQ(table.back().name, "LeaveCri");
  // `delay` keeps its lower-case spelling; the unnamed operation of the
  // assistant's own class is no method of the component.
  ASSERT_NE(find_method("delay"), nullptr);
  EXPECT_EQ(find_method("delay")->name, "delay");
  EXPECT_EQ(dispatch_id(table.front()), 1);
  EXPECT_EQ(dispatch_id(*find_method("FindPicEx")), dispatch_id(*find_method("FindPic")) + 1);
  EXPECT_EQ(method_of_dispatch_id(dispatch_id(*find_method("FindPic"))), find_method("FindPic"));
  EXPECT_EQ(method_of_dispatch_id(static_cast<std::int32_t>(table.size())), &table.back());
  EXPECT_EQ(method_of_dispatch_id(0), nullptr);
  EXPECT_EQ(method_of_dispatch_id(static_cast<std::int32_t>(table.size()) + 1), nullptr);
  const Method* sim = find_method("SetSimMode");
  const Method* paste = find_method("SendPaste");
  ASSERT_TRUE(sim && paste);
  EXPECT_EQ(paste - sim, 1);
}

struct Signature {
  std::string_view name;
  T result;
  std::vector<T> params;
};

TEST(MethodTable, TheMethodsTheAssistantCallsHaveTheirSignatures) {
  const Signature relied_on[] = {
      {"BindWindow", T::Int, {T::Int, T::Text, T::Text, T::Text, T::Int}},
      {"UnBindWindow", T::Int, {}},
      {"SetDict", T::Int, {T::Int, T::Text}},
      {"UseDict", T::Int, {T::Int}},
      {"FindPicEx", T::Text, {T::Int, T::Int, T::Int, T::Int, T::Text, T::Text, T::Double, T::Int}},
      {"FindPic", T::Int,
       {T::Int, T::Int, T::Int, T::Int, T::Text, T::Text, T::Double, T::Int, T::OutInt, T::OutInt}},
      {"MoveTo", T::Int, {T::Int, T::Int}},
      {"LeftClick", T::Int, {}},
      {"KeyPress", T::Int, {T::Int}},
      {"GetColor", T::Text, {T::Int, T::Int}},
      {"Ocr", T::Text, {T::Int, T::Int, T::Int, T::Int, T::Text, T::Double}},
      {"Capture", T::Int, {T::Int, T::Int, T::Int, T::Int, T::Text}},
      {"GetCursorPos", T::Int, {T::OutInt, T::OutInt}},
      {"GetWindowRect", T::Int, {T::Int, T::OutInt, T::OutInt, T::OutInt, T::OutInt}},
      {"ReadDouble", T::Double, {T::Int, T::Text}},
      {"WriteFloat", T::Int, {T::Int, T::Text, T::Float}},
      {"GetCursorShape", T::Text, {}},
  };
  for (const Signature& s : relied_on) {
    const Method* m = find_method(s.name);
    ASSERT_NE(m, nullptr) << s.name;
    EXPECT_EQ(m->result, s.result) << s.name;
    EXPECT_EQ(m->params, s.params) << s.name;
  }
}

Value default_of(T type) {
  switch (type) {
    case T::Text: return Value::of_text("");
    case T::Double: return Value::of_double(0);
    case T::Float: return Value::of_float(0);
    case T::OutInt: return Value::of_out_int(0);
    case T::Int: break;
  }
  return Value::of_int(0);
}

bool is_failure_value(const Value& v) { return v.i == 0 && v.d == 0 && v.f == 0 && v.text.empty(); }

// Every name answers on an object with nothing bound: a value of the declared
// type, and a method this component does not do says so.
TEST(MethodTable, EveryNameAnswersAndUnsupportedOnesSaySo) {
  Component self;
  for (const Method& m : methods()) {
    std::vector<Value> args;
    for (T p : m.params) args.push_back(default_of(p));
    Value answer = m.handler(self, args);
    EXPECT_EQ(answer.type, m.result) << m.name;
    if (!m.supported) {
      EXPECT_TRUE(is_failure_value(answer)) << m.name;
      EXPECT_EQ(call(self, "GetLastError").i, static_cast<int>(Error::NotSupported)) << m.name;
    }
  }
}

// The frame of each method takes its argument count from the method's row:
// one argument more or less is refused before the method runs.
TEST(MethodTable, EveryMethodDoneRefusesAnyOtherArgumentCount) {
  Component self;
  for (const Method& m : methods()) {
    if (!m.supported) continue;
    std::vector<Value> args;
    for (T p : m.params) args.push_back(default_of(p));
    args.push_back(Value::of_int(0));
    EXPECT_EQ(m.handler(self, args).type, m.result) << m.name;
    EXPECT_EQ(self.last_error(), Error::BadArgument) << m.name << " with one more";
    if (m.params.empty()) continue;
    args.resize(m.params.size() - 1);
    EXPECT_EQ(m.handler(self, args).type, m.result) << m.name;
    EXPECT_EQ(self.last_error(), Error::BadArgument) << m.name << " with one less";
  }
}

struct ConversionCase {
  const char* name;
  Value passed;
  T declared;
  std::optional<Value> expected;  // nullopt: a type mismatch
};

// The one rule both the COM server and the host's object read arguments by.
TEST(MethodTable, ArgumentsAreReadAsTheDeclaredType) {
  const ConversionCase cases[] = {
      {"DecimalText", Value::of_text("12"), T::Int, Value::of_int(12)},
      {"BlanksAroundANumber", Value::of_text(" -7 "), T::Int, Value::of_int(-7)},
      {"TextRoundsHalfToEven", Value::of_text("2.5"), T::Int, Value::of_int(2)},
      {"DoubleRoundsHalfToEven", Value::of_double(3.5), T::Int, Value::of_int(4)},
      {"NoNumber", Value::of_text("abc"), T::Int, std::nullopt},
      {"NumberThenText", Value::of_text("12abc"), T::Int, std::nullopt},
      {"Hexadecimal", Value::of_text("0x10"), T::Int, std::nullopt},
      {"Infinity", Value::of_text("inf"), T::Double, std::nullopt},
      {"EmptyText", Value::of_text(""), T::Double, std::nullopt},
      {"PastThirtyTwoBits", Value::of_double(3e9), T::Int, std::nullopt},
      {"IntegerAsText", Value::of_int(-42), T::Text, Value::of_text("-42")},
      {"DoubleAsText", Value::of_double(0.5), T::Text, Value::of_text("0.5")},
      {"TextAsDouble", Value::of_text("0.75"), T::Double, Value::of_double(0.75)},
      {"IntegerAsFloat", Value::of_int(3), T::Float, Value::of_float(3)},
      {"OutIntegerFromText", Value::of_text("5"), T::OutInt, Value::of_out_int(5)},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Value> got = convert(c.passed, c.declared);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->type, c.expected->type);
    EXPECT_EQ(got->i, c.expected->i);
    EXPECT_EQ(got->d, c.expected->d);
    EXPECT_EQ(got->f, c.expected->f);
    EXPECT_EQ(got->text, c.expected->text);
  }
  // A caller's out variable that holds no number, and an argument not passed
  // at all, read as 0 or the empty text.
  const Value junk = Value::of_text("abc");
  ASSERT_TRUE(to_parameter(&junk, T::OutInt).has_value());
  EXPECT_EQ(to_parameter(&junk, T::OutInt)->i, 0);
  EXPECT_FALSE(to_parameter(&junk, T::Int).has_value());
  EXPECT_EQ(to_parameter(nullptr, T::Text)->text, "");
  EXPECT_EQ(to_parameter(nullptr, T::Int)->i, 0);
}

TEST(MethodTable, AWrongArgumentCountFailsWithoutRunningTheMethod) {
  Component self;
  EXPECT_EQ(call(self, "SetPath", {}).i, 0);
  EXPECT_EQ(call(self, "GetLastError").i, static_cast<int>(Error::BadArgument));
  EXPECT_EQ(call(self, "GetColor", {Value::of_int(1)}).text, "");
  EXPECT_EQ(call(self, "GetLastError").i, static_cast<int>(Error::BadArgument));
  // A call that works clears the error again.
  EXPECT_EQ(call(self, "Ver").text.empty(), false);
  EXPECT_EQ(call(self, "GetLastError").i, 0);
}

}  // namespace
}  // namespace kethra::component
