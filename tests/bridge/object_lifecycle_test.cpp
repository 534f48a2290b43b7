// Creating, replacing, attaching, copying and releasing the automation object.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/automation_wrapper.h"
#include "bridge/host/com_registry.h"
#include "platform/files.h"
#include "tests/bridge/fake_object.h"
#include "tests/bridge/host_drive.h"

namespace kethra::bridge {
namespace {

class ObjectLifecycle : public testing::HostDriveTest {
 protected:
  void Register() {
    ASSERT_TRUE(platform::create_directory("C:\\kethra"));
    automation_.RegisterComponent("C:\\kethra\\");
  }
  AutomationWrapper automation_;
};

TEST_F(ObjectLifecycle, CreationSucceedsOnlyAfterARegistration) {
  EXPECT_FALSE(automation_.CreateAutomationObject());
  Register();
  EXPECT_TRUE(automation_.CreateAutomationObject());
  EXPECT_NE(automation_.Ver(), "");
}

TEST_F(ObjectLifecycle, ASecondCreationReplacesTheObjectAndAFailedOneKeepsIt) {
  Register();
  ASSERT_TRUE(platform::create_directory("C:\\图片"));
  ASSERT_TRUE(automation_.CreateAutomationObject());
  ASSERT_EQ(automation_.SetPath("C:\\图片"), 1);
  ASSERT_EQ(automation_.GetPath(), "C:\\图片");

  ASSERT_TRUE(automation_.CreateAutomationObject());
  EXPECT_NE(automation_.GetPath(), "C:\\图片") << "a new object starts without the old path";

  ASSERT_EQ(automation_.SetPath("C:\\图片"), 1);
  host::reset_com_registry();  // the class is gone: the next creation fails
  EXPECT_FALSE(automation_.CreateAutomationObject());
  EXPECT_EQ(automation_.GetPath(), "C:\\图片");
}

TEST_F(ObjectLifecycle, OtherProgIdsGoThroughTheSameCreation) {
  EXPECT_FALSE(automation_.CreateXmlObject());
  auto fake = std::make_shared<testing::FakeObject>();
  fake->answer_text("Ver", "fake 1.0");
  host::register_class("xml.parste", [fake] { return fake; });
  EXPECT_TRUE(automation_.CreateXmlObject());
  EXPECT_EQ(automation_.Ver(), "fake 1.0");
  EXPECT_FALSE(automation_.CreateObjectByProgId("no.such.class"));
  EXPECT_EQ(automation_.Ver(), "fake 1.0");
}

TEST_F(ObjectLifecycle, ReleaseEmptiesTheObjectAndKeepsTheHolder) {
  Register();
  ASSERT_TRUE(automation_.CreateAutomationObject());
  automation_.ReleaseAutomationObject();
  EXPECT_EQ(automation_.Ver(), "");
  EXPECT_TRUE(automation_.CreateAutomationObject());
  EXPECT_NE(automation_.Ver(), "");
}

TEST(AutomationObject, AttachAndCopyShareOneObjectAndHoldTheirOwnReferences) {
  auto fake = std::make_shared<testing::FakeObject>();
  fake->answer_text("Ver", "shared");
  auto original = std::make_unique<AutomationWrapper>();
  original->AttachObject(fake);
  EXPECT_EQ(fake.use_count(), 2);

  AutomationWrapper copy = original->CopyInstance();
  EXPECT_EQ(fake.use_count(), 3);
  original->ReleaseAutomationObject();
  EXPECT_EQ(copy.Ver(), "shared");

  original.reset();
  copy.DestroyInstance();
  EXPECT_EQ(fake.use_count(), 1);
  EXPECT_EQ(copy.Ver(), "");  // after destruction every call is the failure value
  EXPECT_FALSE(copy.CreateAutomationObject());
}

TEST(AutomationObject, AttachReplacesTheEarlierReference) {
  auto first = std::make_shared<testing::FakeObject>();
  auto second = std::make_shared<testing::FakeObject>();
  second->answer_text("Ver", "second");
  AutomationWrapper automation;
  automation.AttachObject(first);
  automation.AttachObject(second);
  EXPECT_EQ(first.use_count(), 1);
  EXPECT_EQ(automation.Ver(), "second");
}

}  // namespace
}  // namespace kethra::bridge

namespace kethra::bridge {
namespace {

// A second "打开游戏" replaces the object while the worker may be inside a
// call on it: the call in flight keeps its object alive until it returns.
TEST_F(ObjectLifecycle, ReplacingTheObjectDuringACallKeepsThatCallsObjectAlive) {
  std::weak_ptr<testing::FakeObject> first_seen;
  host::register_class("test.first", [this, &first_seen] {
    auto first = std::make_shared<testing::FakeObject>();
    first_seen = first;
    auto note = std::make_shared<std::string>("still here");
    first->on("LeftClick", [this, note](std::span<Arg>, ResultKind, Reply& reply) {
      EXPECT_TRUE(automation_.CreateObjectByProgId("test.second"));
      reply.number = note->size();  // touches the first object's method after the swap
      return true;
    });
    return first;
  });
  host::register_class("test.second", [] {
    auto second = std::make_shared<testing::FakeObject>();
    second->answer_number("LeftClick", 2);
    return second;
  });

  ASSERT_TRUE(automation_.CreateObjectByProgId("test.first"));
  EXPECT_EQ(automation_.LeftClick(), 10);
  EXPECT_TRUE(first_seen.expired());  // released once the call was over
  EXPECT_EQ(automation_.LeftClick(), 2);
}

}  // namespace
}  // namespace kethra::bridge
