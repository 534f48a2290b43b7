// The program's own road to a bound window, under Windows: the embedded
// dm.dll written into a fresh folder with a blank in its name, registered
// with regsvr32, "dm.dmsoft" created and a window bound; then unbinding,
// release and destruction in the program's order.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/automation_wrapper.h"
#include "bridge/component_bytes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/bridge/component_setup.h"
#include "tests/bridge/registry_probe.h"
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
  // Our own registration, not one an earlier run left behind.
  const std::string dll = platform::to_lower(folder + "dm.dll");
  // Another test registering its own dm.dll meanwhile is outwaited by
  // registering again now and then, as a second "打开游戏" would.
  int attempts = 0;
  ASSERT_TRUE(testing::retry_creation([&] {
    if (platform::to_lower(testing::registered_server_path("dm.dmsoft")) == dll) return true;
    if (++attempts % 20 == 0) automation->RegisterComponent(folder);
    return false;
  })) << "registered: " << testing::registered_server_path("dm.dmsoft");
  ASSERT_TRUE(automation->CreateAutomationObject());
  const std::string version = automation->Ver();
  EXPECT_NE(version, "");
  EXPECT_FALSE(automation->CreateXmlObject());  // not registered: the object stays
  EXPECT_EQ(automation->Ver(), version);
  {
    AutomationWrapper copy = automation->CopyInstance();  // a second reference, own COM init
    EXPECT_EQ(copy.Ver(), version);
  }
  EXPECT_EQ(automation->Ver(), version);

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

  // GBK text crosses COM as UTF-16 and comes back unchanged.
  const std::string pictures = folder + "图片";
  ASSERT_TRUE(platform::create_directory(pictures));
  EXPECT_EQ(automation->SetPath(pictures), 1);
  EXPECT_EQ(automation->GetPath(), pictures);

  EXPECT_EQ(automation->UnBindWindow(), 1);
  automation->ReleaseAutomationObject();
  EXPECT_EQ(automation->Ver(), "");
  automation.reset();  // DestroyInstance
}

}  // namespace
}  // namespace kethra::bridge
