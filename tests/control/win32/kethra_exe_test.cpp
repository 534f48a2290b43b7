// kethra.exe end to end under Wine: its window and controls, "打开游戏"
// starting GAME.EXE from the settings folder and binding it, a started and
// stopped run, and the settings saved on close.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "control/ui/controls.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace {

namespace ui = kethra::control::ui;

std::wstring windows_path(const char* build_path) {
  std::wstring path = L"Z:";
  for (const char* c = build_path; *c != 0; ++c) path += (*c == '/') ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

bool wait_for(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

HWND find_control(HWND main, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      main,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string control_text(HWND control) {
  wchar_t buffer[4096] = {};
  SendMessageTimeoutW(control, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
  return kethra::platform::wide_to_gbk(buffer);
}

class KethraExe : public ::testing::Test {
 protected:
  std::filesystem::path folder;
  PROCESS_INFORMATION assistant{};
  HWND main = nullptr;

  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = std::filesystem::path(temp) / L"kethra exe test";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(windows_path(GAME_EXE_PATH), folder / L"GAME.EXE");

    std::wstring command = L"\"" + windows_path(KETHRA_EXE_PATH) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.wstring().c_str(), &startup, &assistant));
    const std::wstring title = kethra::platform::gbk_to_wide(ui::kWindowTitle);
    ASSERT_TRUE(wait_for([&] { return (main = FindWindowW(nullptr, title.c_str())) != nullptr; }, 30000));
    // The title is there as soon as the main window is; its controls follow
    // while it handles its creation.
    wait_for([&] { return all_controls_present(); }, 30000);
  }

  bool all_controls_present() {
    for (const ui::ControlSpec& spec : ui::all_controls())
      if (spec.visible && find_control(main, spec.id) == nullptr) return false;
    return true;
  }

  void TearDown() override {
    if (HWND game = FindWindowW(nullptr, L"GAME")) PostMessageW(game, WM_CLOSE, 0, 0);
    if (assistant.hProcess != nullptr) {
      if (WaitForSingleObject(assistant.hProcess, 0) == WAIT_TIMEOUT && main != nullptr) {
        PostMessageW(main, WM_CLOSE, 0, 0);
        WaitForSingleObject(assistant.hProcess, 20000);
      }
      CloseHandle(assistant.hThread);
      CloseHandle(assistant.hProcess);
    }
  }

  HWND control(const char* name) {
    const ui::ControlSpec* spec = ui::find_control(name);
    return spec != nullptr ? find_control(main, spec->id) : nullptr;
  }
  void click(const char* name) { PostMessageW(control(name), BM_CLICK, 0, 0); }
  // The file is GBK whatever the system's code page, so it is read with our
  // own profile reader rather than the system's.
  std::string ini_value(const char* section, const char* key) {
    return kethra::platform::read_ini_item(kethra::platform::wide_to_gbk((folder / L"peizhi.ini").wstring()),
                                           section, key);
  }
  std::wstring wide(const char* gbk) { return kethra::platform::gbk_to_wide(gbk); }
};

TEST_F(KethraExe, OpensBindsRunsStopsAndSavesOnClose) {
  for (const ui::ControlSpec& spec : ui::all_controls()) {
    if (!spec.visible) continue;
    EXPECT_NE(find_control(main, spec.id), nullptr) << kethra::platform::gbk_to_utf8(spec.name);
  }

  HWND status = control(ui::kStatusLabel);
  ASSERT_TRUE(wait_for([&] { return control_text(status) == "初始化完毕！请打开游戏窗口！"; }, 30000));
  ASSERT_TRUE(IsWindowEnabled(control(ui::kOpenGameButton)));
  EXPECT_FALSE(IsWindowEnabled(control(ui::kStartButton)));

  click(ui::kOpenGameButton);
  ASSERT_TRUE(wait_for([&] { return control_text(status) == "可以开始挂机了o(*￣▽￣*)ブ"; }, 60000))
      << kethra::platform::gbk_to_utf8(control_text(status));
  EXPECT_NE(FindWindowW(nullptr, L"GAME"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(folder / L"dm.dll"));
  ASSERT_TRUE(wait_for([&] { return IsWindowEnabled(control(ui::kStartButton)) != FALSE; }, 5000));

  click("单选框_即时战斗");
  click(ui::kStartButton);
  ASSERT_TRUE(wait_for([&] { return control_text(control(ui::kStartButton)) == "停止"; }, 20000));
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  EXPECT_TRUE(wait_for([&] { return std::filesystem::exists(std::filesystem::path(temp) / L"1.txt"); }, 60000));
  ASSERT_TRUE(wait_for([&] { return ini_value("基本", "即时战斗") == "真"; }, 60000));

  click(ui::kStartButton);
  ASSERT_TRUE(wait_for([&] { return control_text(control(ui::kStartButton)) == "启动"; }, 20000));
  EXPECT_EQ(control_text(status), "未挂机...");
  EXPECT_TRUE(wait_for([&] { return ini_value("通天塔", "塔层") == "0"; }, 10000));

  SetWindowTextW(control("编辑框_11"), L"31");
  PostMessageW(main, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(assistant.hProcess, 30000), WAIT_OBJECT_0);
  EXPECT_EQ(ini_value("基本", "即时战斗"), "真");
  EXPECT_EQ(ini_value("角色", "11"), "31");
  EXPECT_TRUE(std::filesystem::exists(folder / L"通天塔任务.txt"));
}

}  // namespace
