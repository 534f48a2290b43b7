#include "platform/processes.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"

namespace kethra::platform {
namespace {

TEST(SplitCommandLine, HonoursAQuotedProgram) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"regsvr32.exe /s dm.dll", "regsvr32.exe", "/s dm.dll"},
      {"\"C:\\Program Files\\乗\\GAME.EXE\"  -x  y", "C:\\Program Files\\乗\\GAME.EXE", "-x  y"},
      {"  GAME.EXE", "GAME.EXE", ""},
      {"\"C:\\a b\\x.exe", "C:\\a b\\x.exe", ""},  // unclosed quote: to the end
      {"", "", ""},
  };
  for (const auto& [line, program, arguments] : cases) {
    CommandLine parts = split_command_line(line);
    EXPECT_EQ(parts.program, program) << line;
    EXPECT_EQ(parts.arguments, arguments) << line;
  }
}

TEST(MessageBoxHandler, AnswersInsteadOfTheSystemBox) {
  std::vector<std::string> shown;
  set_message_box_handler([&](const std::string& text, const std::string& caption, unsigned) {
    shown.push_back(caption + ":" + text);
    return kIdNo;
  });
  EXPECT_EQ(message_box("没有任务", "提示", kMbYesNo), kIdNo);
  set_message_box_handler({});
  EXPECT_EQ(shown, std::vector<std::string>{"提示:没有任务"});
}

#if !defined(_WIN32)
class HostRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { host_reset_registry(); }
  void TearDown() override { host_reset_registry(); }
};

TEST_F(HostRegistryTest, ProcessesAndTheirWindowsAreFoundAsOnWindows) {
  std::uint32_t other = host_register_process("explorer.exe");
  std::uint32_t game = host_register_process("Game.EXE");
  ASSERT_NE(game, 0u);
  WindowHandle hidden = host_register_window(game, "GAME loader", "Loader", false);
  WindowHandle desk = host_register_window(other, "桌面", "Progman", true);
  WindowHandle main = host_register_window(game, "GAME", "GameWindow", true);
  EXPECT_EQ(host_register_window(99999, "x", "y", true), 0);

  auto processes = list_processes();
  ASSERT_TRUE(processes);
  ASSERT_EQ(processes->size(), 2u);

  // The walk of FindWindowEx over every top-level window, as the process
  // window search does it.
  std::vector<WindowHandle> walk;
  for (WindowHandle w = find_window_ex(0, std::nullopt, std::nullopt); w != 0;
       w = find_window_ex(w, std::nullopt, std::nullopt)) {
    walk.push_back(w);
  }
  EXPECT_EQ(walk, (std::vector<WindowHandle>{hidden, desk, main}));
  EXPECT_FALSE(is_window_visible(hidden));
  EXPECT_TRUE(is_window_visible(main));

  std::uint32_t pid = 0;
  std::uint32_t thread = get_window_thread_process_id(main, &pid);
  EXPECT_EQ(pid, game);
  EXPECT_NE(thread, 0u);
  EXPECT_EQ(get_window_text(main), "GAME");
  EXPECT_EQ(get_class_name(main), "GameWindow");

  EXPECT_EQ(find_window(std::nullopt, "GAME"), main);            // the title exactly, not a prefix
  EXPECT_EQ(find_window("progman", std::nullopt), desk);
  EXPECT_EQ(find_window("Loader", "GAME"), 0);
  EXPECT_EQ(find_window(std::nullopt, "GAM"), 0);

  EXPECT_TRUE(set_foreground_window(main));
  EXPECT_EQ(host_foreground_window(), main);
  EXPECT_EQ(find_window_ex(0, std::nullopt, std::nullopt), main);  // brought to the top

  host_unregister_process(game);
  EXPECT_FALSE(is_window(main));
  EXPECT_EQ(get_window_thread_process_id(main, &pid), 0u);
  EXPECT_EQ(pid, 0u);
  EXPECT_EQ(host_foreground_window(), 0);
  EXPECT_EQ(find_window_ex(main, std::nullopt, std::nullopt), 0);
}

TEST_F(HostRegistryTest, ProgramsStartByBaseNameWithoutCase) {
  std::vector<std::string> started;
  host_register_program("GAME.EXE", [&](const std::string& line) {
    started.push_back(line);
    return true;
  });
  host_register_program("regsvr32.exe", [&](const std::string& line) {
    started.push_back(line);
    return true;
  });
  EXPECT_TRUE(shell_execute("open", "C:\\kethra\\\\game.exe"));
  EXPECT_TRUE(shell_execute("open", "C:\\My Games\\GAME.EXE", "-w"));
  EXPECT_TRUE(run_program("regsvr32 /s \"C:\\a b\\dm.dll\""));
  EXPECT_TRUE(run_program("\"C:\\Windows\\System32\\REGSVR32.EXE\" /u dm.dll"));
  EXPECT_EQ(started, (std::vector<std::string>{
                         "C:\\kethra\\\\game.exe",
                         "\"C:\\My Games\\GAME.EXE\" -w",
                         "regsvr32 /s \"C:\\a b\\dm.dll\"",
                         "\"C:\\Windows\\System32\\REGSVR32.EXE\" /u dm.dll",
                     }));
  EXPECT_FALSE(shell_execute("open", "notepad.exe"));
  EXPECT_FALSE(shell_execute("print", "GAME.EXE"));
  EXPECT_FALSE(run_program("\"C:\\dir\\GAME.EXE.bak\""));
  EXPECT_FALSE(run_program(""));
  host_unregister_program("game.exe");
  EXPECT_FALSE(shell_execute("open", "GAME.EXE"));
}

TEST_F(HostRegistryTest, AFailingStarterFails) {
  host_register_program("GAME.EXE", [](const std::string&) { return false; });
  EXPECT_FALSE(shell_execute("open", "GAME.EXE"));
}

TEST_F(HostRegistryTest, ProcessEventsRunsOnlyTheCallingThreadsTasks) {
  std::vector<int> ran;
  host_post_task(std::this_thread::get_id(), [&] {
    ran.push_back(1);
    host_post_task(std::this_thread::get_id(), [&] { ran.push_back(2); });
  });
  std::thread other([&] { process_events(); });
  other.join();
  EXPECT_TRUE(ran.empty());
  process_events();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(HostMessageBox, AnswersAsScriptedAndRecordsEveryBox) {
  host_reset_message_boxes();
  host_push_message_box_answer(kIdYes);
  EXPECT_EQ(message_box("第一", "提示", kMbYesNo | kMbIconQuestion), kIdYes);
  EXPECT_EQ(message_box("第二", "提示"), kIdOk);  // nothing scripted: OK
  auto boxes = host_message_boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "第一");
  EXPECT_EQ(boxes[0].flags, kMbYesNo | kMbIconQuestion);
  EXPECT_EQ(boxes[1].caption, "提示");
  host_reset_message_boxes();
  EXPECT_TRUE(host_message_boxes().empty());
}
#endif

}  // namespace
}  // namespace kethra::platform
