// Drives kethra.exe against GAME.EXE under Wine through an instant battle in
// which the game keeps prompts waiting: first a question the battle leaves
// unanswered (是否发动诀别), then a prompt it does not know and saves as a
// screenshot. Windows only; run by bench/prompt_wait_cpu.sh, which reads the
// processor time of kethra.exe from /proc while each prompt waits.
//
// It talks to the script on stdout, one line each, flushed:
//   measure <name> <seconds>   a prompt shows and will for that long (or, for
//                              bound-idle, kethra.exe waits for 启动): measure now
//   screenshot <name> <n> ...  changes of the prompt's screenshot file seen
//                              while it showed (polled every 50 ms), and
//                              whether the file is there
//   done                       the battle is over and both programs closed
//   error <text>               something did not start; nothing was measured
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "control/ui/controls.h"
#include "platform/text.h"
#include "tests/control/win32/window_driving.h"

namespace {

namespace ui = kethra::control::ui;
namespace fs = std::filesystem;
using kethra::win32_driving::control;
using kethra::win32_driving::control_text;
using kethra::win32_driving::kPollMs;
using kethra::win32_driving::wait_for;
using kethra::win32_driving::windows_path;

// The game's timeline, in ms of the battle (which begins when GAME.EXE
// starts): time for the assistant to start up, bind and press 启动 first;
// then each prompt for the game's prompt time.
constexpr int kQuestionAtMs = 30000;
constexpr int kUnknownAtMs = 55000;
constexpr int kPromptShownMs = 20000;
constexpr int kWinAtMs = 80000;
// How long into a prompt the measurement begins (the first passes over it
// settle), and how long it lasts.
constexpr int kSettleMs = 2000;
constexpr int kMeasureSeconds = 12;
// kethra.exe bound and idle before 启动, for comparison.
constexpr int kIdleSeconds = 5;

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ULONGLONG write_time(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.wstring().c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

bool start(const std::wstring& command, const fs::path& folder, PROCESS_INFORMATION& process) {
  std::wstring line = command;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  return CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.wstring().c_str(),
                        &startup, &process) != FALSE;
}

void close(PROCESS_INFORMATION& process, HWND window) {
  if (process.hProcess == nullptr) return;
  if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  process = {};
}

// Waits for the prompt in the game's transcript, then has the script measure
// while it shows, and counts the changes of `screenshot` meanwhile.
bool measure_prompt(const fs::path& transcript, const std::string& prompt, const char* name,
                    const fs::path& screenshot) {
  if (!wait_for([&] { return file_text(transcript).find("prompt  " + prompt) != std::string::npos; }, 120000)) {
    say(std::string("error the game never showed ") + name);
    return false;
  }
  Sleep(kSettleMs);
  say(std::string("measure ") + name + " " + std::to_string(kMeasureSeconds));
  int changes = 0;
  ULONGLONG seen = write_time(screenshot);
  for (int waited = 0; waited < kMeasureSeconds * 1000; waited += kPollMs) {
    Sleep(kPollMs);
    const ULONGLONG now = write_time(screenshot);
    if (now != seen) ++changes;
    seen = now;
  }
  std::error_code error;
  say(std::string("screenshot ") + name + " " + std::to_string(changes) +
      (fs::exists(screenshot, error) ? " (the file is there)" : " (no file)"));
  return true;
}

}  // namespace

// Argument: another kethra.exe to drive (a Windows path), to compare builds;
// the one of this build when left out.
int main(int argc, char** argv) {
  const std::wstring assistant_exe =
      argc > 1 ? kethra::platform::gbk_to_wide(argv[1]) : windows_path(KETHRA_EXE_PATH);
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const fs::path folder = fs::path(temp) / L"kethra prompt wait bench";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  fs::copy_file(windows_path(GAME_EXE_PATH), folder / L"GAME.EXE", fs::copy_options::overwrite_existing);
  const fs::path transcript = folder / L"game transcript.txt";
  // Scenario files are UTF-8.
  std::ofstream(folder / L"prompts.txt", std::ios::binary) << kethra::platform::gbk_to_utf8(
      "start battle\n"
      "delay prompt_timeout " + std::to_string(kPromptShownMs) + "\n"
      "at " + std::to_string(kQuestionAtMs) + " prompt yesno 是否发动诀别\n"
      "at " + std::to_string(kUnknownAtMs) + " prompt notice 对其使用药\n"
      "at " + std::to_string(kWinAtMs) + " win\n");

  PROCESS_INFORMATION assistant{}, game{};
  HWND main = nullptr;
  const auto fail = [&](const char* what) {
    say(std::string("error ") + what);
    close(game, FindWindowW(nullptr, L"GAME"));
    close(assistant, main);
    return 1;
  };
  if (!start(L"\"" + assistant_exe + L"\"", folder, assistant)) return fail("kethra.exe did not start");
  const std::wstring title = kethra::platform::gbk_to_wide(ui::kWindowTitle);
  if (!wait_for([&] { return (main = FindWindowW(nullptr, title.c_str())) != nullptr; }, 30000))
    return fail("no main window");
  if (!wait_for([&] { return control_text(control(main, ui::kStatusLabel)) == "初始化完毕！请打开游戏窗口！"; }, 60000))
    return fail("start-up did not finish");

  // The game starts now: its battle clock begins with it.
  if (!start(L"\"" + (folder / L"GAME.EXE").wstring() + L"\" --scenario \"" + (folder / L"prompts.txt").wstring() +
                 L"\" --transcript \"" + transcript.wstring() + L"\"",
             folder, game))
    return fail("GAME.EXE did not start");
  if (!wait_for([] { return FindWindowW(nullptr, L"GAME") != nullptr; }, 30000)) return fail("no game window");

  PostMessageW(control(main, ui::kOpenGameButton), BM_CLICK, 0, 0);
  if (!wait_for([&] { return control_text(control(main, ui::kStatusLabel)) == "可以开始挂机了o(*￣▽￣*)ブ"; }, 60000))
    return fail("the game did not bind");
  if (!wait_for([&] { return IsWindowEnabled(control(main, ui::kStartButton)) != FALSE; }, 5000))
    return fail("启动 stayed disabled");
  say("measure bound-idle " + std::to_string(kIdleSeconds));
  Sleep(kIdleSeconds * 1000);
  PostMessageW(control(main, ui::kModeInstantBattleRadio), BM_CLICK, 0, 0);
  PostMessageW(control(main, ui::kStartButton), BM_CLICK, 0, 0);
  if (!wait_for([&] { return control_text(control(main, ui::kStartButton)) == "停止"; }, 20000))
    return fail("the run did not start");

  wchar_t desktop[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, desktop, CSIDL_DESKTOPDIRECTORY, FALSE);
  const fs::path shots = fs::path(desktop) / kethra::platform::gbk_to_wide("截图");
  fs::remove(shots / kethra::platform::gbk_to_wide("是否发动诀别_01.bmp"), ignored);
  fs::remove(shots / kethra::platform::gbk_to_wide("对其使用药_03.bmp"), ignored);

  if (!measure_prompt(transcript, "是否发动诀别", "question", shots / kethra::platform::gbk_to_wide("是否发动诀别_01.bmp")))
    return fail("no question");
  if (!measure_prompt(transcript, "对其使用药", "unknown-prompt", shots / kethra::platform::gbk_to_wide("对其使用药_03.bmp")))
    return fail("no unknown prompt");
  if (!wait_for([&] { return file_text(transcript).find("battle won") != std::string::npos; }, 120000))
    return fail("the battle did not end");
  close(game, FindWindowW(nullptr, L"GAME"));
  close(assistant, main);
  say("done");
  return 0;
}
