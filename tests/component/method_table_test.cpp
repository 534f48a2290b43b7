// The method table: names, signatures, and that every name answers honestly.
#include <gtest/gtest.h>

#include <set>

#include "component/component.h"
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
