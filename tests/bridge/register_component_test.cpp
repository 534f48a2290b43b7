// RegisterComponent: where dm.dll is written, when, and the registration
// command line, against the host's file mapping and registration tool.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/automation_wrapper.h"
#include "bridge/component_bytes.h"
#include "bridge/host/com_registry.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "tests/bridge/host_drive.h"

namespace kethra::bridge {
namespace {

std::string component_bytes() {
  const auto bytes = ComponentDllBytes();
  return std::string(bytes.begin(), bytes.end());
}

struct FolderCase {
  const char* label;
  std::optional<std::string> directory;
  std::string folder_to_create;  // empty: none needed
  std::string written_file;
  std::string command_line;
};

class RegisterComponentFolders : public testing::HostDriveTest,
                                 public ::testing::WithParamInterface<FolderCase> {};

TEST_P(RegisterComponentFolders, WritesTheFileAndRegistersItQuoted) {
  const FolderCase& c = GetParam();
  if (!c.folder_to_create.empty()) {
    ASSERT_TRUE(platform::create_directory(c.folder_to_create));
  }
  AutomationWrapper automation;
  automation.RegisterComponent(c.directory);
  EXPECT_EQ(contents(c.written_file), component_bytes());
  EXPECT_EQ(host::registration_tool_runs(), std::vector<std::string>{c.command_line});
  EXPECT_TRUE(automation.CreateAutomationObject());
}

INSTANTIATE_TEST_SUITE_P(
    Bridge, RegisterComponentFolders,
    ::testing::Values(
        FolderCase{"Folder", "C:\\game", "C:\\game", "C:\\game\\dm.dll",
                   "regsvr32.exe \"C:\\game\\dm.dll\" /s"},
        FolderCase{"FolderWithBackslash", "C:\\game\\", "C:\\game", "C:\\game\\dm.dll",
                   "regsvr32.exe \"C:\\game\\dm.dll\" /s"},
        FolderCase{"EmptyFolderIsTheDriveRoot", "", "", "\\dm.dll", "regsvr32.exe \"\\dm.dll\" /s"},
        FolderCase{"NoFolderIsTheWindowsFolder", std::nullopt, "C:\\Windows",
                   "C:\\Windows\\dm.dll", "regsvr32.exe \"C:\\Windows\\dm.dll\" /s"},
        FolderCase{"BlankInTheFolder", "C:\\My Games\\", "C:\\My Games", "C:\\My Games\\dm.dll",
                   "regsvr32.exe \"C:\\My Games\\dm.dll\" /s"},
        // "乗" is 81 5C in GBK: its trail byte is not a separator.
        FolderCase{"TrailByteLikeABackslash", "C:\\乗", "C:\\乗", "C:\\乗\\dm.dll",
                   "regsvr32.exe \"C:\\乗\\dm.dll\" /s"},
        FolderCase{"TrailByteLikeABackslashThenASeparator", "C:\\乗\\", "C:\\乗",
                   "C:\\乗\\dm.dll", "regsvr32.exe \"C:\\乗\\dm.dll\" /s"}),
    [](const auto& info) { return std::string(info.param.label); });

using RegisterComponent = testing::HostDriveTest;

TEST_F(RegisterComponent, LeavesAnExistingFileAloneAndRegistersOnEveryCall) {
  ASSERT_TRUE(platform::create_directory("C:\\game"));
  ASSERT_TRUE(platform::write_file("C:\\game\\dm.dll", "an older dm.dll of another size"));
  AutomationWrapper automation;
  automation.RegisterComponent("C:\\game\\");
  automation.RegisterComponent("C:\\game\\");
  EXPECT_EQ(contents("C:\\game\\dm.dll"), "an older dm.dll of another size");
  EXPECT_EQ(host::registration_tool_runs().size(), 2u);
}

TEST_F(RegisterComponent, TwoCallsWriteOnceAndRegisterTwice) {
  ASSERT_TRUE(platform::create_directory("C:\\game"));
  AutomationWrapper automation;
  automation.RegisterComponent("C:\\game");
  ASSERT_EQ(contents("C:\\game\\dm.dll"), component_bytes());
  ASSERT_TRUE(platform::write_file("C:\\game\\dm.dll", "changed since"));
  automation.RegisterComponent("C:\\game");
  EXPECT_EQ(contents("C:\\game\\dm.dll"), "changed since");  // not written again
  EXPECT_EQ(host::registration_tool_runs().size(), 2u);
}

TEST_F(RegisterComponent, AnUnwritableFolderStillStartsTheToolAndCreationFails) {
  AutomationWrapper automation;
  automation.RegisterComponent("C:\\missing folder");
  EXPECT_FALSE(platform::file_exists("C:\\missing folder\\dm.dll"));
  EXPECT_EQ(host::registration_tool_runs().size(), 1u);
  EXPECT_FALSE(automation.CreateAutomationObject());
}

TEST_F(RegisterComponent, AnUnquotedPathWithABlankWouldRegisterNothing) {
  ASSERT_TRUE(platform::create_directory("C:\\My Games"));
  ASSERT_TRUE(platform::write_file("C:\\My Games\\dm.dll", component_bytes()));
  ASSERT_TRUE(platform::run_program("regsvr32.exe C:\\My Games\\dm.dll /s"));
  EXPECT_FALSE(host::is_class_registered("dm.dmsoft"));
  AutomationWrapper automation;
  automation.RegisterComponent("C:\\My Games");
  EXPECT_TRUE(host::is_class_registered("dm.dmsoft"));
}

}  // namespace
}  // namespace kethra::bridge
