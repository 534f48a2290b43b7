// The one call frame, seen through the wrapper's forwarding operations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "bridge/automation_wrapper.h"
#include "tests/bridge/fake_object.h"

namespace kethra::bridge {
namespace {

using testing::FakeObject;

// Pairs the double a component hands back with the 32-bit integer the wrapper's caller must
// receive.
struct NumberCase {
  double component_result;
  std::int32_t expected;
};

class NumberResults : public ::testing::TestWithParam<NumberCase> {};

// The fraction is dropped, not rounded or floored: 3.99 gives 3 and -2.7 gives -2. NaN gives 0 and
// ±1e12 stops at the int32 limits. A bare cast of such values is undefined in C++, so they need
// handling before the conversion.
TEST_P(NumberResults, AreTruncatedTowardZeroThroughDouble) {
  auto fake = std::make_shared<FakeObject>();
  fake->answer_number("GetTime", GetParam().component_result);
  AutomationWrapper automation;
  automation.AttachObject(fake);
  EXPECT_EQ(automation.GetTime(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, NumberResults,
    ::testing::Values(NumberCase{3.99, 3}, NumberCase{2.7, 2}, NumberCase{1.9, 1},
                      NumberCase{-0.5, 0}, NumberCase{-1, -1}, NumberCase{-2.7, -2},
                      NumberCase{std::nan(""), 0},
                      NumberCase{1e12, std::numeric_limits<std::int32_t>::max()},
                      NumberCase{-1e12, std::numeric_limits<std::int32_t>::min()}));

// These two operations must bypass the integer truncation: through it, 1.9 would arrive as 1 and
// -2.25 as -2.
TEST(Frame, ReadFloatAndReadDoubleKeepTheDouble) {
  auto fake = std::make_shared<FakeObject>();
  fake->answer_number("ReadDouble", 1.9);
  fake->answer_number("ReadFloat", -2.25);
  AutomationWrapper automation;
  automation.AttachObject(fake);
  EXPECT_DOUBLE_EQ(automation.ReadDouble(7, "4DA678"), 1.9);
  EXPECT_DOUBLE_EQ(automation.ReadFloat(7, "4DA678"), -2.25);
}

TEST(Frame, HandsEveryArgumentOverInOrderAsItsDeclaredType) {
  auto fake = std::make_shared<FakeObject>();
  fake->answer_number("FindPic", -1);
  fake->answer_number("WriteFloat", 1);
  AutomationWrapper automation;
  automation.AttachObject(fake);
  // Two different starting values, so that swapped or zeroed out-arguments would show in the
  // checks of args[8] and args[9].
  std::int32_t x = 5, y = 6;
  automation.FindPic(781, 369, 871, 561, "C:\\图片\\a.bmp|C:\\图片\\b.bmp", "202020", 0.9, 3, x, y);
  automation.WriteFloat(9, "[4DA678]+8", 1.5f);

  // ASSERT, because the code below indexes calls[0] and calls[1]; the later size checks guard the
  // argument indexes in the same way.
  ASSERT_EQ(fake->calls.size(), 2u);
  const auto& find = fake->calls[0];
  EXPECT_EQ(find.name, "FindPic");
  ASSERT_EQ(find.args.size(), 10u);
  const ArgType expected[] = {ArgType::Int,  ArgType::Int,    ArgType::Int,   ArgType::Int,
                              ArgType::Text, ArgType::Text,   ArgType::Double, ArgType::Int,
                              ArgType::OutInt, ArgType::OutInt};
  for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(find.args[k].type, expected[k]) << "argument " << k;
  EXPECT_EQ(find.args[0].i, 781);
  EXPECT_EQ(find.args[3].i, 561);
  EXPECT_EQ(find.args[4].text, "C:\\图片\\a.bmp|C:\\图片\\b.bmp");  // GBK bytes unchanged
  EXPECT_EQ(find.args[5].text, "202020");
  EXPECT_DOUBLE_EQ(find.args[6].d, 0.9);
  EXPECT_EQ(find.args[7].i, 3);
  EXPECT_EQ(find.args[8].i, 5);  // an out-argument carries the caller's value in
  EXPECT_EQ(find.args[9].i, 6);

  const auto& write = fake->calls[1];
  ASSERT_EQ(write.args.size(), 3u);
  EXPECT_EQ(write.args[2].type, ArgType::Float);
  EXPECT_FLOAT_EQ(write.args[2].f, 1.5f);
}

// What the component stores in out parameters.
void store_outs(FakeObject& fake, const std::string& name, std::vector<std::int32_t> values,
                double result) {
  // The lambda holds its own copy of values, since it runs after this function has returned.
  // Counting restarts at each call and skips arguments that aren't OutInt; at() throws if the call
  // has more out-arguments than values.
  fake.on(name, [values, result](std::span<Arg> args, ResultKind, Reply& reply) {
    std::size_t next = 0;
    for (Arg& arg : args)
      if (arg.type == ArgType::OutInt) arg.i = values.at(next++);
    reply.number = result;
    // True reports success, without which the wrapper would not copy the values back.
    return true;
  });
}

// Each operation places its out-arguments differently: after eight inputs in FindPic, after one in
// GetClientRect, and first in GetCursorPos. Distinct numbers reveal a mix-up in position.
TEST(Frame, CopiesOutArgumentsBackIntoTheCallersVariables) {
  auto fake = std::make_shared<FakeObject>();
  store_outs(*fake, "FindPic", {812, 400}, 0);
  store_outs(*fake, "GetClientRect", {10, 20, 1034, 812}, 1);
  store_outs(*fake, "GetCursorPos", {-3, 77}, 1);
  AutomationWrapper automation;
  automation.AttachObject(fake);

  // FindPic's 0 here is a successful result, yet a failed call returns 0 too. Only the change from
  // -1 to 812 and 400 proves that the call went through.
  std::int32_t x = -1, y = -1;
  EXPECT_EQ(automation.FindPic(781, 369, 871, 561, "a.bmp", "202020", 0.9, 3, x, y), 0);
  EXPECT_EQ(x, 812);
  EXPECT_EQ(y, 400);

  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  EXPECT_EQ(automation.GetClientRect(99, left, top, right, bottom), 1);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(top, 20);
  EXPECT_EQ(right, 1034);
  EXPECT_EQ(bottom, 812);

  std::int32_t cx = 0, cy = 0;
  EXPECT_EQ(automation.GetCursorPos(cx, cy), 1);
  EXPECT_EQ(cx, -3);
  EXPECT_EQ(cy, 77);
  EXPECT_EQ(fake->calls.back().args.size(), 2u);  // takes nothing else
}

// Text takes no conversion on the way back, so the GBK bytes of the prompt must compare equal to
// the literal.
TEST(Frame, TextResultsComeBackUnchanged) {
  auto fake = std::make_shared<FakeObject>();
  fake->answer_text("Ocr", "请出牌...");
  fake->answer_text("GetColor", "ffd75c");
  AutomationWrapper automation;
  automation.AttachObject(fake);
  EXPECT_EQ(automation.Ocr(0, 0, 550, 44, "ffd75c-101010", 0.9), "请出牌...");
  EXPECT_EQ(automation.GetColor(3, 4), "ffd75c");
}

// Two clicks must cost two lookups; a frame that remembered the method after the first call would
// leave the count at 1.
TEST(Frame, LooksTheNameUpOnEveryCall) {
  auto fake = std::make_shared<FakeObject>();
  fake->answer_number("LeftClick", 1);
  AutomationWrapper automation;
  automation.AttachObject(fake);
  automation.LeftClick();
  automation.LeftClick();
  EXPECT_EQ(fake->lookups, 2);
}

// No attached object, a method the object lacks and a call that reports failure all end alike: 0
// for numbers, an empty string for text, and no exception.
TEST(Frame, EmptyObjectUnknownNameAndFailedCallGiveTheFailureValue) {
  AutomationWrapper empty;
  // Shared by both FindPic calls below, the one without an object and the one that fails, so the
  // final checks for 41 and 42 cover both.
  std::int32_t x = 41, y = 42;
  EXPECT_EQ(empty.FindPic(0, 0, 10, 10, "a.bmp", "101010", 1.0, 0, x, y), 0);
  EXPECT_EQ(empty.Ver(), "");
  EXPECT_EQ(empty.ReadDouble(1, "0"), 0.0);
  EXPECT_EQ(empty.UnBindWindow(), 0);
  empty.ReleaseAutomationObject();  // nothing to release: nothing happens

  auto fake = std::make_shared<FakeObject>();
  // args[8] is the x out-argument. The handler sets it and a result of 5 before returning false,
  // so the test catches a frame that copies anything back without first looking at the success
  // flag.
  fake->on("FindPic", [](std::span<Arg> args, ResultKind, Reply& reply) {
    args[8].i = 1;  // written, then the call fails
    reply.number = 5;
    return false;
  });
  // The same for text: the 9.9 already in the reply must be discarded.
  fake->on("Ver", [](std::span<Arg>, ResultKind, Reply& reply) {
    reply.text = "9.9";
    return false;
  });
  AutomationWrapper automation;
  automation.AttachObject(fake);
  EXPECT_EQ(automation.FindPic(0, 0, 10, 10, "a.bmp", "101010", 1.0, 0, x, y), 0);
  EXPECT_EQ(x, 41);  // a failed call leaves the caller's variables alone
  EXPECT_EQ(y, 42);
  EXPECT_EQ(automation.Ver(), "");
  EXPECT_EQ(automation.GetColor(1, 1), "");  // the object has no such method
  EXPECT_EQ(automation.ReservedOperation(1), 0);
}

}  // namespace
}  // namespace kethra::bridge
