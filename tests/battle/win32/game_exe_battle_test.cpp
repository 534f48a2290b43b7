// One whole battle of GAME.EXE under Windows (Wine here), played through
// dm.dll as the assistant plays the real game: the component written,
// registered and created by ProgID, the game's window bound (GDI capture,
// posted mouse messages), the prompts read with Ocr, and after the battle
// the stage exit with its reward.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>

#include "battle/battle_loop.h"
#include "battle/stage_exit.h"
#include "bridge/automation_wrapper.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "play/action_log.h"
#include "play/primitives.h"
#include "play/run_settings.h"
#include "play/session.h"
#include "resources/catalogue.h"
#include "resources/unpack.h"

namespace kethra::battle {
namespace {

// The build gives paths as the build machine sees them; under Wine a Unix
// path is reached through drive Z:.
std::wstring windows_path(const char* build_path) {
  std::wstring path = L"Z:";
  for (const char* c = build_path; *c != 0; ++c) path += (*c == '/') ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

std::string read_all(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A table our 杀 wins at once: one enemy with one hit point.
constexpr const char* kScenario =
    "start battle\n"
    "mode tower\n"
    "seat 3 enemy 1 项羽\n"
    "seat 11 friend 3\n"
    "hand 杀/红桃K 闪/黑桃3\n"
    "reward 天之宝玉 X1\n";

struct GameProcess {
  PROCESS_INFORMATION info{};
  HWND window = nullptr;
  ~GameProcess() {
    if (info.hProcess == nullptr) return;
    if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  }
  // The game's window "GAME", found by its process.
  HWND find_window() const {
    struct Search {
      DWORD pid;
      HWND found;
    } search{info.dwProcessId, nullptr};
    EnumWindows(
        [](HWND candidate, LPARAM param) -> BOOL {
          auto* s = reinterpret_cast<Search*>(param);
          DWORD pid = 0;
          GetWindowThreadProcessId(candidate, &pid);
          wchar_t title[16] = {};
          GetWindowTextW(candidate, title, 16);
          if (pid != s->pid || std::wstring(title) != L"GAME") return TRUE;
          s->found = candidate;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
};

TEST(GameExeBattle, OneWholeBattlePlayedThroughTheComponent) {
  const std::string folder = platform::get_special_folder(platform::kFolderTemporary) + "kethra battle " +
                             std::to_string(GetCurrentProcessId()) + "\\";
  ASSERT_TRUE(platform::create_directory(folder));
  const std::string resource_folder = folder + "资源\\";
  const std::string screenshot_folder = folder + "截图\\";
  ASSERT_TRUE(platform::create_directory(resource_folder));
  ASSERT_TRUE(platform::create_directory(screenshot_folder));
  const std::wstring scenario_file = platform::gbk_to_wide(folder + "battle.txt");
  const std::wstring transcript_file = platform::gbk_to_wide(folder + "transcript.txt");
  {
    std::ofstream out(scenario_file.c_str(), std::ios::binary);
    out << platform::gbk_to_utf8(kScenario);  // scenario files are UTF-8
  }

  SetCursorPos(0, 0);  // the real pointer stays off the game's buttons
  GameProcess game;
  std::wstring command = L"\"" + windows_path(GAME_EXE_PATH) + L"\" --scenario \"" + scenario_file +
                         L"\" --transcript \"" + transcript_file + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &game.info))
      << GetLastError();
  WaitForInputIdle(game.info.hProcess, 10000);
  for (int waited = 0; waited < 10000 && (game.window = game.find_window()) == nullptr; waited += 100) Sleep(100);
  ASSERT_NE(game.window, nullptr);

  std::string log;
  {
    // The program's road: dm.dll written and registered, the object created
    // by ProgID (retried while regsvr32, which nobody waits for, finishes).
    bridge::AutomationWrapper automation;
    automation.RegisterComponent(folder);
    bool created = false;
    for (int attempt = 0; attempt < 100 && !created; ++attempt) {
      created = automation.CreateAutomationObject();
      if (!created) Sleep(100);
    }
    ASSERT_TRUE(created);
    const auto window = static_cast<platform::WindowHandle>(reinterpret_cast<INT_PTR>(game.window));
    ASSERT_EQ(automation.BindWindow(static_cast<int>(window), "normal", "windows3", "normal", 0), 1);

    resources::unpack_resource_pack(resource_folder);

    play::MemoryActionLog action_log;
    play::RunSettings settings;
    std::stop_source stop;
    std::atomic<platform::WindowHandle> bound_window{window};
    std::atomic<bool> running{true};
    play::Session session{automation, platform::current_clock(), stop.get_token(), action_log, settings,
                          resources::catalogue(), resource_folder, screenshot_folder, bound_window, running};
    play::SetDictionaries(session);

    // A battle that goes wrong has no end of its own: the stop ends it.
    std::jthread watchdog([&stop](std::stop_token done) {
      for (int waited = 0; waited < 180000 && !done.stop_requested(); waited += 100) Sleep(100);
      if (!done.stop_requested()) stop.request_stop();
    });
    BattleMemory memory;
    BattleOutcome outcome;
    bool exited = false;
    try {
      outcome = PlayBattle(session, memory);
      exited = ExitTowerStageUntilDone(session, 2000);
    } catch (const platform::StopRequested&) {
      ADD_FAILURE() << "the battle did not end within three minutes";
    }
    watchdog.request_stop();
    EXPECT_FALSE(outcome.grey_screen);
    EXPECT_TRUE(exited);
    log = action_log.text();
    automation.UnBindWindow();
  }

  PostMessageW(game.window, WM_CLOSE, 0, 0);
  ASSERT_EQ(WaitForSingleObject(game.info.hProcess, 10000), WAIT_OBJECT_0);
  const std::string transcript = read_all(transcript_file);
  const std::string log_utf8 = platform::gbk_to_utf8(log);
  for (const char* line : {"======进入战斗======\r\n", "请出牌...\r\n", "出牌——【杀】\r\n", " 【找到】敌/友方\r\n",
                           "======退出战斗======\r\n", "天之宝玉 X1\r\n", "【退出关卡】\r\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << platform::gbk_to_utf8(line) << " in\n" << log_utf8;
  }
  const std::string transcript_utf8 = platform::gbk_to_utf8(transcript);  // the game writes GBK
  EXPECT_NE(transcript.find("battle won"), std::string::npos) << transcript_utf8;
  EXPECT_NE(transcript.find("exit.tower"), std::string::npos) << transcript_utf8;
  EXPECT_EQ(transcript.find("WARNING"), std::string::npos) << transcript_utf8;
}

}  // namespace
}  // namespace kethra::battle
