// kethra-headless: the assistant without a screen.
//
//   kethra-headless             start-up, the window printed as text (UTF-8),
//                               a clean close that saves the settings
//   kethra-headless --practice  the same against the practice game in virtual
//                               time: "打开游戏", a tower run up to its mode
//                               step, "停止", the action log and the close
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include "control/program.h"
#include "platform/clock.h"
#include "platform/text.h"

#if defined(KETHRA_WITH_PRACTICE_GAME)
#include "sim/host/game_window.h"
#endif

namespace {

using kethra::control::Program;
namespace ui = kethra::control::ui;

void print(const std::string& gbk) { std::fputs(kethra::platform::gbk_to_utf8(gbk).c_str(), stdout); }

#if defined(KETHRA_WITH_PRACTICE_GAME)
int play_practice_game(Program& program) {
  ui::Window& window = program.window();
  window.click(ui::kOpenGameButton);
  print(window.text(ui::kStatusLabel) + "\n");
  if (kethra::sim::started_game() == nullptr) return 1;
  window.listview_append_row(ui::kTowerList, {"10", "11", "12", "13", "1"});
  window.click(ui::kStartButton);
  // The run's waits take no real time; the worker only needs the processor.
  for (int waited_ms = 0; waited_ms < 20000 && window.text(ui::kActionLog).empty(); ++waited_ms) {
    window.process_pending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  window.click(ui::kStartButton);
  program.context().worker.join();
  window.process_pending();
  print(window.text(ui::kStatusLabel) + "\n" + window.text(ui::kActionLog));
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const bool practice = argc > 1 && std::strcmp(argv[1], "--practice") == 0;
#if defined(KETHRA_WITH_PRACTICE_GAME)
  auto clock = std::make_shared<kethra::platform::VirtualClock>();
  if (practice) {
    kethra::platform::set_current_clock(clock);
    kethra::sim::register_game_program(kethra::sim::Scenario{});
  }
#else
  if (practice) {
    std::fputs("kethra-headless: built without the practice game\n", stderr);
    return 2;
  }
#endif
  int result = 0;
  {
    Program program;
    ui::Window& window = program.window();
    if (!window.open(ui::Presentation::Headless)) return 1;
    window.activate();
    program.context().init_thread.join();
    window.process_pending();
#if defined(KETHRA_WITH_PRACTICE_GAME)
    if (practice) {
      result = play_practice_game(program);
    } else {
      std::fputs(window.to_text().c_str(), stdout);
    }
#else
    std::fputs(window.to_text().c_str(), stdout);
#endif
    window.close();
  }
#if defined(KETHRA_WITH_PRACTICE_GAME)
  if (practice) {
    kethra::sim::close_started_game();
    kethra::platform::set_current_clock(nullptr);
  }
#endif
  return result;
}
