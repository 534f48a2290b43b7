// The program's own road to a bound window, under Windows: the embedded
// dm.dll written into a fresh folder with a blank in its name, registered
// with regsvr32, "dm.dmsoft" created and a window bound; then unbinding,
// release and destruction in the program's order.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/automation_wrapper.h"
#include "bridge/component_bytes.h"
#include "platform/files.h"
#include "tests/bridge/component_setup.h"
#include "tests/bridge/test_window.h"

namespace kethra::bridge {
namespace {

TEST(ComponentBinding, RegistersCreatesBindsAndTearsDownInOrder) {
  auto automation = std::make_unique<AutomationWrapper>();
  const std::string folder = testing::fresh_folder_with_blank();
  ASSERT_FALSE(folder.empty());
  automation->RegisterComponent(folder);
  const auto written = platform::read_file(folder + "dm.dll");
  ASSERT_TRUE(written.has_value());
  const auto bytes = ComponentDllBytes();
  EXPECT_EQ(*written, std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(written->substr(0, 2), "MZ");  // the real DLL, not a placeholder
  ASSERT_TRUE(testing::retry_creation([&] { return automation->CreateAutomationObject(); }));

  testing::TestWindow window(320, 240, 0x3366cc);
  ASSERT_NE(window.handle(), 0);
  const auto hwnd = static_cast<std::int32_t>(window.handle());
  ASSERT_EQ(automation->BindWindow(hwnd, "normal", "windows3", "normal", 0), 1);
  window.pump();

  std::int32_t width = 0, height = 0;
  EXPECT_EQ(automation->GetClientSize(hwnd, width, height), 1);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_EQ(automation->GetColor(100, 100), "3366cc");

  EXPECT_EQ(automation->UnBindWindow(), 1);
  automation->ReleaseAutomationObject();
  EXPECT_EQ(automation->Ver(), "");
  automation.reset();  // DestroyInstance
}

}  // namespace
}  // namespace kethra::bridge
