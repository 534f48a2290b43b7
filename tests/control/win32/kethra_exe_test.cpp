// kethra.exe end to end under Wine: its window and controls, "打开游戏"
// starting GAME.EXE from the settings folder and binding it, a started and
// stopped run, the settings saved on close; and one tower floor played in
// order against GAME.EXE.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <thread>

#include "control/ui/controls.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "window_driving.h"

namespace {

namespace ui = kethra::control::ui;
using kethra::win32_driving::control_text;
using kethra::win32_driving::find_control;
using kethra::win32_driving::wait_for;
using kethra::win32_driving::windows_path;

class KethraExe : public ::testing::Test {
 protected:
  std::filesystem::path folder;
  PROCESS_INFORMATION assistant{};
  PROCESS_INFORMATION game{};
  HWND main = nullptr;

  // Before kethra.exe starts in the folder.
  virtual void prepare() {}

  void SetUp() override {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // A folder per test: the game of the test before may still be closing.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder = std::filesystem::path(temp) / (L"kethra exe test " + std::wstring(test.begin(), test.end()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(windows_path(GAME_EXE_PATH), folder / L"GAME.EXE",
                               std::filesystem::copy_options::overwrite_existing);
    prepare();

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
    if (HWND game_window = FindWindowW(nullptr, L"GAME")) PostMessageW(game_window, WM_CLOSE, 0, 0);
    // The next test looks for its own game by this title.
    wait_for([] { return FindWindowW(nullptr, L"GAME") == nullptr; }, 10000);
    if (game.hProcess != nullptr) {
      WaitForSingleObject(game.hProcess, 10000);
      CloseHandle(game.hThread);
      CloseHandle(game.hProcess);
    }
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
  // The test desktop has room for both side by side, as the game places
  // itself there: no pixel the assistant reads lies under its own window.
  RECT ours{}, theirs{}, common{};
  ASSERT_TRUE(GetWindowRect(main, &ours) && GetWindowRect(FindWindowW(nullptr, L"GAME"), &theirs));
  EXPECT_FALSE(IntersectRect(&common, &ours, &theirs))
      << "kethra.exe at " << ours.left << "," << ours.top << "-" << ours.right << "," << ours.bottom
      << ", GAME.EXE at " << theirs.left << "," << theirs.top << "-" << theirs.right << "," << theirs.bottom;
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
  ASSERT_EQ(WaitForSingleObject(assistant.hProcess, 60000), WAIT_OBJECT_0);
  EXPECT_EQ(ini_value("基本", "即时战斗"), "真");
  EXPECT_EQ(ini_value("角色", "11"), "31");
  EXPECT_TRUE(std::filesystem::exists(folder / L"通天塔任务.txt"));
}

// One tower floor in order: GAME.EXE started on a scenario beforehand (the
// binding finds it running), the task list from 通天塔任务.txt, then 启动: the
// floor typed into the floor box by KeyPress, the challenge, the hero choice,
// a battle, the stage exit; 停止 stores the tower row.
class KethraExeTower : public KethraExe {
 protected:
  std::filesystem::path transcript;
  std::string scenario =  // GBK
      "start tower_floor\n"
      "delay hero_prompt 500\n"
      "delay battle_start 500\n"
      "at 1500 win\n"
      "reward 天之宝玉 X1\n";

  void prepare() override {
    transcript = folder / L"game transcript.txt";
    // Scenario files are UTF-8, the task file GBK (here plain ASCII).
    std::ofstream(folder / L"tower.txt", std::ios::binary) << kethra::platform::gbk_to_utf8(scenario);
    std::ofstream(folder / kethra::platform::gbk_to_wide("通天塔任务.txt"), std::ios::binary) << "10,11,12,13,5\r\n";
    std::wstring command = L"\"" + (folder / L"GAME.EXE").wstring() + L"\" --scenario \"" +
                           (folder / L"tower.txt").wstring() + L"\" --transcript \"" + transcript.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               folder.wstring().c_str(), &startup, &game));
    ASSERT_TRUE(wait_for([] { return FindWindowW(nullptr, L"GAME") != nullptr; }, 30000));
  }

  std::string game_transcript() {
    std::ifstream in(transcript, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();  // GBK
  }
  bool game_saw(const std::string& what) { return game_transcript().find(what) != std::string::npos; }

  // 打开游戏, then a tower run in order with 启动, until one stage has been
  // left (about 40 s of the flows' own waits), then 停止.
  void play_one_tower_stage() {
    HWND status = control(ui::kStatusLabel);
    ASSERT_TRUE(wait_for([&] { return control_text(status) == "初始化完毕！请打开游戏窗口！"; }, 30000));
    click(ui::kOpenGameButton);
    ASSERT_TRUE(wait_for([&] { return control_text(status) == "可以开始挂机了o(*￣▽￣*)ブ"; }, 60000))
        << kethra::platform::gbk_to_utf8(control_text(status));
    ASSERT_TRUE(wait_for([&] { return IsWindowEnabled(control(ui::kStartButton)) != FALSE; }, 5000));
    click(ui::kModeTowerRadio);
    click(ui::kOrderForward);
    click(ui::kStartButton);
    ASSERT_TRUE(wait_for([&] { return control_text(control(ui::kStartButton)) == "停止"; }, 20000));
    ASSERT_TRUE(wait_for([&] { return game_saw("stage left"); }, 150000))
        << kethra::platform::gbk_to_utf8(game_transcript());
    click(ui::kStartButton);
    ASSERT_TRUE(wait_for([&] { return control_text(control(ui::kStartButton)) == "启动"; }, 20000));
  }
};

TEST_F(KethraExeTower, PlaysOneFloorInOrderAndStoresTheRowOnStop) {
  ASSERT_NO_FATAL_FAILURE(play_one_tower_stage());

  const std::string seen = game_transcript();
  for (const char* step : {"5 -> floor box \"5\"", "floor 5 chosen", "challenge floor 5", "main hero 10",
                           "second hero 13", "battle won", "exit.tower"}) {
    EXPECT_NE(seen.find(step), std::string::npos) << step << "\n" << kethra::platform::gbk_to_utf8(seen);
  }
  const std::string log = control_text(control("编辑框_动作记录"));
  EXPECT_NE(log.find("进入通天塔   第【5】层   \r\n"), std::string::npos) << kethra::platform::gbk_to_utf8(log);
  EXPECT_TRUE(wait_for([&] { return ini_value("通天塔", "塔层") == "1"; }, 10000));
}

// A desktop too narrow for both windows side by side (1280 px): GAME.EXE
// opens in the top left corner; with kethra.exe moved into the bottom right
// corner, as the README's Wine notes say, a tower run from the city finds the
// tower entrance and plays its floor. Run on such a desktop by
// scripts/wine-narrow-desktop.sh (CTest: control_kethra_exe_narrow_desktop_test);
// skipped on the wide desktop of the other Wine tests.
class KethraExeNarrowDesktop : public KethraExeTower {
 protected:
  // kethra.exe (390 px) and GAME.EXE (1040 px) side by side.
  static constexpr int kBothSideBySide = 1430;
  RECT work{};

  void SetUp() override {
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
    if (work.right - work.left >= kBothSideBySide) GTEST_SKIP() << "the desktop has room for both windows";
    scenario = "start city\n"
               "delay hero_prompt 500\n"
               "delay battle_start 500\n"
               "at 1500 win\n"
               "reward 天之宝玉 X1\n";
    KethraExeTower::SetUp();
  }
};

TEST_F(KethraExeNarrowDesktop, TheGameOpensTopLeftAndARunFromTheCityWorks) {
  RECT game_rect{}, ours{};
  ASSERT_TRUE(GetWindowRect(FindWindowW(nullptr, L"GAME"), &game_rect));
  EXPECT_EQ(game_rect.left, work.left);
  EXPECT_EQ(game_rect.top, work.top);
  ASSERT_TRUE(GetWindowRect(main, &ours));
  const int width = ours.right - ours.left, height = ours.bottom - ours.top;
  ASSERT_TRUE(SetWindowPos(main, nullptr, work.right - width, work.bottom - height, 0, 0, SWP_NOSIZE | SWP_NOZORDER));

  ASSERT_NO_FATAL_FAILURE(play_one_tower_stage());
  for (const char* step : {"city.tower", "floor 5 chosen", "battle won", "exit.tower"}) {
    EXPECT_TRUE(game_saw(step)) << step << "\n" << kethra::platform::gbk_to_utf8(game_transcript());
  }
}

}  // namespace
