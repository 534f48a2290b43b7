// Checks against the real Windows functions (run under Wine).
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "tests/platform/hang_guard.h"
#include "tests/platform/scratch_folder.h"

namespace kethra::platform {
namespace {

using testing::ScratchFolder;

// The profile functions of the system read and write files in the ANSI code
// page; texts cross to them through it, so both sides see the same bytes
// whatever that code page is.
std::wstring acp_to_wide(const std::string& bytes) {
  if (bytes.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

std::string wide_to_acp(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}

std::string system_read(const std::string& path, const std::string& section, const std::string& key) {
  std::wstring buffer(16384, L'\0');
  DWORD n = GetPrivateProfileStringW(acp_to_wide(section).c_str(), acp_to_wide(key).c_str(), L"",
                                     buffer.data(), static_cast<DWORD>(buffer.size()),
                                     gbk_to_wide(path).c_str());
  buffer.resize(n);
  return wide_to_acp(buffer);
}

bool system_write(const std::string& path, const std::string& section, const std::string& key,
                  const std::string& value) {
  return WritePrivateProfileStringW(acp_to_wide(section).c_str(), acp_to_wide(key).c_str(),
                                    acp_to_wide(value).c_str(), gbk_to_wide(path).c_str()) != 0;
}

bool survives_acp(const std::string& bytes) { return wide_to_acp(acp_to_wide(bytes)) == bytes; }

// ASCII items, and GBK ones whenever the ANSI code page carries their bytes
// both ways unchanged (936 of course, but also a single-byte page such as
// 1252, under which the system sees the same bytes as other letters).
struct Item {
  std::string section, key, value;
};
std::vector<Item> sample_items() {
  std::vector<Item> items = {
      {"Basic", "AutoLogin", "yes"},
      {"Basic", "Mode", "tower"},
      {"Game", "Threshold", "8"},
      {"Roles", "11", "3"},
      {"Roles", "11", "4"},  // replaced
      {"Basic", "Mode", "arena"},
  };
  if (survives_acp("基本自动登陆真通天塔塔层")) {
    items.push_back({"基本", "自动登陆", "真"});
    items.push_back({"通天塔", "塔层", "12"});
  }
  return items;
}

const std::pair<std::string, std::string> kQueries[] = {
    {"Basic", "AutoLogin"}, {"BASIC", "mode"},   {"game", "THRESHOLD"}, {"Roles", "11"},
    {"Roles", "12"},        {"Missing", "key"}, {"基本", "自动登陆"},    {"通天塔", "塔层"},
};

TEST(ProfileCrossCheck, FilesWeWriteAreReadIdenticallyBySystem) {
  ScratchFolder scratch;
  std::string path = scratch / "ours.ini";
  for (const Item& item : sample_items()) {
    ASSERT_TRUE(write_ini_item(path, item.section, item.key, item.value));
  }
  for (const auto& [section, key] : kQueries) {
    EXPECT_EQ(system_read(path, section, key), read_ini_item(path, section, key))
        << section << "/" << key;
  }
  EXPECT_EQ(system_read(path, "Basic", "Mode"), "arena");
  if (survives_acp("通天塔塔层")) {
    EXPECT_EQ(system_read(path, "通天塔", "塔层"), "12");
  }
}

TEST(ProfileCrossCheck, FilesTheSystemWritesAreReadIdenticallyByUs) {
  ScratchFolder scratch;
  std::string path = scratch / "system.ini";
  for (const Item& item : sample_items()) {
    ASSERT_TRUE(system_write(path, item.section, item.key, item.value));
  }
  for (const auto& [section, key] : kQueries) {
    EXPECT_EQ(read_ini_item(path, section, key), system_read(path, section, key))
        << section << "/" << key;
  }
  EXPECT_EQ(read_ini_item(path, "Roles", "11"), "4");
}

// Another program holding the settings file open without sharing: the file
// cannot be read, so it is not written over, and it is whole once let go.
TEST(ProfileCrossCheck, AFileHeldOpenWithoutSharingIsLeftAlone) {
  ScratchFolder scratch;
  const std::string path = scratch / "peizhi.ini";
  const std::string before = "[角色]\r\n10=7\r\n[游戏]\r\n侠胆=3\r\n";
  ASSERT_TRUE(write_file(path, before));
  HANDLE holder = CreateFileW(gbk_to_wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(read_file_status(path).status, ReadStatus::Unreadable);
  EXPECT_FALSE(write_ini_item(path, "游戏", "侠胆", "8"));
  CloseHandle(holder);
  EXPECT_EQ(read_file(path), before);
  EXPECT_EQ(read_file_status(scratch / "missing.ini").status, ReadStatus::Missing);
}

TEST(ProfileCrossCheck, HandWrittenFilesAreReadAlike) {
  ScratchFolder scratch;
  std::string path = scratch / "hand.ini";
  ASSERT_TRUE(write_file(path,
                         "k=before any section\r\n"
                         "  [ Basic ]  \r\n  AutoLogin  =  yes  \r\nMode=\"quoted\"\r\n"
                         ";comment=c\r\nlone\r\n=nameless\r\na==b\r\nq='x'\r\nhalf=\"x\r\n"
                         "[basic]\r\nMode=second\r\n[Game]\r\nThreshold=\r\n"
                         "[two words]\r\nk=2\r\n[open\r\nk=3\n[x]y]\r\nk=4\r\n"));
  const std::pair<std::string, std::string> queries[] = {
      {"Basic", "AutoLogin"}, {"basic", "Mode"}, {"Basic", ";comment"}, {"Basic", "lone"},
      {"Basic", "a"},         {"Basic", "q"},    {"Basic", "half"},     {"Game", "Threshold"},
      {"two words", "k"},     {"open", "k"},     {"x", "k"},            {"Basic", "k"},
  };
  for (const auto& [section, key] : queries) {
    EXPECT_EQ(read_ini_item(path, section, key), system_read(path, section, key))
        << section << "/" << key;
  }
}

// ---- Processes and windows -------------------------------------------------

std::atomic<int> app_messages{0};

LRESULT CALLBACK counting_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_APP) {
    ++app_messages;
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

class TopLevelWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = counting_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KethraPlatformTest";
    RegisterClassW(&wc);  // a second registration in the same process fails harmlessly
    window_ = CreateWindowExW(0, L"KethraPlatformTest", gbk_to_wide(title_).c_str(),
                              WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    handle_ = static_cast<WindowHandle>(reinterpret_cast<std::intptr_t>(window_));
    app_messages = 0;
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
  }
  const std::string title_ = "乗 GAME 测试";
  HWND window_ = nullptr;
  WindowHandle handle_ = 0;
};

TEST_F(TopLevelWindowTest, QueriesSeeTheWindowAsTheSystemDoes) {
  EXPECT_TRUE(is_window(handle_));
  EXPECT_FALSE(is_window_visible(handle_));
  ShowWindow(window_, SW_SHOW);
  EXPECT_TRUE(is_window_visible(handle_));
  EXPECT_EQ(find_window(std::nullopt, title_), handle_);
  EXPECT_EQ(find_window("KethraPlatformTest", std::nullopt), handle_);
  EXPECT_EQ(find_window(std::nullopt, "乗 GAME"), 0);
  EXPECT_EQ(get_window_text(handle_), title_);
  EXPECT_EQ(get_class_name(handle_), "KethraPlatformTest");
  std::uint32_t pid = 0;
  EXPECT_EQ(get_window_thread_process_id(handle_, &pid), GetCurrentThreadId());
  EXPECT_EQ(pid, GetCurrentProcessId());

  bool walked_onto_it = false;
  for (WindowHandle w = find_window_ex(0, std::nullopt, std::nullopt); w != 0;
       w = find_window_ex(w, std::nullopt, std::nullopt)) {
    walked_onto_it = walked_onto_it || w == handle_;
  }
  EXPECT_TRUE(walked_onto_it);

  DestroyWindow(window_);
  window_ = nullptr;
  EXPECT_FALSE(is_window(handle_));
}

TEST_F(TopLevelWindowTest, PumpingWaitHandlesMessagesThatArriveDuringTheWait) {
  PostMessageW(window_, WM_APP, 0, 0);
  std::thread poster([this] {
    Sleep(30);
    PostMessageW(window_, WM_APP, 0, 0);
  });
  EXPECT_TRUE(pumping_wait_ms(300, std::stop_token()));
  poster.join();
  EXPECT_EQ(app_messages, 2);
}

TEST_F(TopLevelWindowTest, AQuitDuringAWaitIsKeptForTheMessageLoop) {
  PostMessageW(window_, WM_APP, 0, 0);
  PostQuitMessage(7);
  EXPECT_TRUE(pumping_wait_ms(100, std::stop_token()));
  EXPECT_EQ(app_messages, 1);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
  process_events();  // the same for a plain pass over the queue
  PostQuitMessage(8);
  process_events();
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 8u);
}

TEST(ProcessSnapshot, TheSnapshotListsThisProcess) {
  auto processes = list_processes();
  ASSERT_TRUE(processes);
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::string own = to_lower(wide_to_gbk(module));
  own = own.substr(own.find_last_of('\\') + 1);
  bool found = false;
  for (const ProcessEntry& p : *processes) {
    found = found || (p.pid == GetCurrentProcessId() && to_lower(p.exe_name) == own);
  }
  EXPECT_TRUE(found) << own;
}

TEST(ProcessSnapshot, RunProgramStartsWithoutWaitingForTheEnd) {
  EXPECT_TRUE(run_program("cmd.exe /c exit 0"));
  EXPECT_FALSE(run_program("\"C:\\no such folder\\GAME.EXE\""));
  EXPECT_FALSE(shell_execute("open", "C:\\no such folder\\GAME.EXE"));
}

}  // namespace
// A question shown from a worker thread is closed by the worker's stop: the
// worker does not wait for an answer that will not come. The stop and the
// box's closing meet on two threads, so the case is met several times.
TEST(StoppableMessageBox, AStopClosesTheOpenBoxAndGivesZero) {
  constexpr int kRounds = 20;
  constexpr std::chrono::seconds kHangLimit{120};  // the rounds take a few seconds even on a busy machine
  testing::HangGuard guard("a message box stopped from another thread", kHangLimit);
  const std::string caption = "kethra stoppable box";
  const std::wstring title = gbk_to_wide(caption);
  for (int round = 0; round < kRounds; ++round) {
    std::stop_source stop;
    std::atomic<int> answer{-1};
    std::thread worker([&] {
      answer = message_box_until_stopped("是否继续？", caption, kMbYesNo, stop.get_token());
    });
    HWND box = nullptr;
    for (int waited = 0; waited < 20000 && box == nullptr; waited += 20) {
      box = FindWindowW(L"#32770", title.c_str());
      if (box == nullptr) Sleep(20);
    }
    if (box == nullptr) {
      stop.request_stop();
      worker.join();
      FAIL() << "the box never showed, round " << round;
    }
    stop.request_stop();
    for (int waited = 0; waited < 10000 && answer.load() == -1; waited += 20) Sleep(20);
    const bool closed_by_stop = answer.load() != -1;
    if (!closed_by_stop) PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);  // never hang the run
    worker.join();
    EXPECT_TRUE(closed_by_stop) << "round " << round;
    EXPECT_EQ(answer.load(), 0) << "round " << round;
    EXPECT_FALSE(IsWindow(box)) << "round " << round;
  }
}

TEST(StoppableMessageBox, AStopBeforehandShowsNothing) {
  std::stop_source stop;
  stop.request_stop();
  EXPECT_EQ(message_box_until_stopped("是否继续？", "kethra", kMbYesNo, stop.get_token()), 0);
}

}  // namespace kethra::platform
