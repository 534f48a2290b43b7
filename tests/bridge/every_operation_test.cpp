// Every forwarding operation reaches a method of the real component that
// accepts its arguments: on the host through the in-process object, on
// Windows through COM against the registered dm.dll. dm.dll is written into a
// fresh folder with a blank in its name and registered as the program does it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bridge/automation_wrapper.h"
#include "bridge/com_runtime.h"
#include "platform/files.h"
#include "tests/bridge/component_setup.h"

namespace kethra::bridge {
namespace {

// Passes everything through to the component's object and notes, per
// method name, whether it was found and whether the call succeeded.
class Recorder final : public Dispatch {
 public:
  explicit Recorder(std::shared_ptr<Dispatch> inner) : inner_(std::move(inner)) {}

  // The frame invokes right after its lookup, so the last name looked up is
  // the one invoked.
  bool get_id(std::string_view name, std::int32_t& id) override {
    last_name_ = std::string(name);
    const bool found = inner_->get_id(name, id);
    outcome[last_name_] = found ? "found" : "unknown name";
    return found;
  }
  bool invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) override {
    const bool ok = inner_->invoke(id, args, want, reply);
    outcome[last_name_] = ok ? "answered" : "call failed";
    return ok;
  }

  std::map<std::string, std::string> outcome;

 private:
  std::shared_ptr<Dispatch> inner_;
  std::string last_name_;
};

#if !defined(_WIN32)
// The host's drive C in a temporary folder of this test's own.
class HostDrive {
 public:
  HostDrive() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kethra-bridge-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    platform::set_host_drive_root('c', root_.string());
  }
  ~HostDrive() {
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};
#else
struct HostDrive {};  // Windows: the real temporary folder
#endif

TEST(EveryOperation, AnswersThroughTheRegisteredComponent) {
  [[maybe_unused]] HostDrive drive;
  AutomationWrapper automation;
  const std::string folder = testing::fresh_folder_with_blank();
  ASSERT_FALSE(folder.empty());
  automation.RegisterComponent(folder);
  ASSERT_TRUE(platform::file_exists(folder + "dm.dll"));
  std::shared_ptr<Dispatch> object;
  ASSERT_TRUE(testing::retry_creation([&] { return (object = create_object("dm.dmsoft")) != nullptr; }))
      << "dm.dmsoft was not registered from " << folder;
  auto recorder = std::make_shared<Recorder>(object);
  automation.AttachObject(recorder);

  // Each operation with zeros and empty texts; nothing is bound.
  std::int32_t outs[12] = {};
  (void)outs;
#define KETHRA_TEST_ARG(type, n) KETHRA_TEST_ARG_##type(n)
#define KETHRA_TEST_ARG_Int(n) 0
#define KETHRA_TEST_ARG_OutInt(n) outs[n]
#define KETHRA_TEST_ARG_Text(n) std::string()
#define KETHRA_TEST_ARG_Double(n) 0.0
#define KETHRA_TEST_ARG_Float(n) 0.0f
#define KETHRA_TEST_ARGS(...) KETHRA_BRIDGE_MAP(KETHRA_TEST_ARG __VA_OPT__(, ) __VA_ARGS__)
#define KETHRA_TEST_CALL(name, result, params) automation.name(KETHRA_TEST_ARGS params);
  KETHRA_FORWARDING_LIST(KETHRA_TEST_CALL)
#undef KETHRA_TEST_CALL

  for (const ForwardingOperation& operation : forwarding_operations()) {
    const std::string name(operation.name);
    const std::string expected = name == kReservedOperationName ? "unknown name" : "answered";
    EXPECT_EQ(recorder->outcome[name], expected) << name;
  }
}

}  // namespace
}  // namespace kethra::bridge
