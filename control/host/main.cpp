// kethra-headless: the assistant without a screen.
//
//   kethra-headless             start-up, the window printed as text (UTF-8),
//                               a clean close that saves the settings
//   kethra-headless --practice [--scenario FILE] [--folder DIR] [--run MS]
//                   [--log FILE] [--transcript FILE]
//                               a rehearsal on the practice game in virtual
//                               time (control/host/rehearsal.h): exit status 0
//                               when the run went as asked, 1 when it did not
//                               (the reason on stderr), 2 for bad arguments
#include <cstdio>
#include <string>
#include <vector>

#include "control/program.h"

#if defined(KETHRA_WITH_PRACTICE_GAME)
#include "control/host/rehearsal.h"
#endif

namespace {

namespace ui = kethra::control::ui;

int print_window() {
  kethra::control::Program program;
  ui::Window& window = program.window();
  if (!window.open(ui::Presentation::Headless)) return 1;
  window.activate();
  program.context().init_thread.join();
  window.process_pending();
  std::fputs(window.to_text().c_str(), stdout);
  window.close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return print_window();
  if (arguments.front() != "--practice") {
    std::fprintf(stderr, "kethra-headless: unknown argument %s\n", arguments.front().c_str());
    return 2;
  }
#if defined(KETHRA_WITH_PRACTICE_GAME)
  namespace host = kethra::control::host;
  const auto parsed = host::parse_rehearsal_arguments({arguments.begin() + 1, arguments.end()});
  if (const std::string* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return host::kRehearsalRefused;
  }
  const host::RehearsalResult result = host::rehearse(std::get<host::RehearsalOptions>(parsed));
  std::fputs(result.output.c_str(), stdout);
  if (!result.error.empty()) std::fprintf(stderr, "%s\n", result.error.c_str());
  return result.status;
#else
  std::fputs("kethra-headless: built without the practice game\n", stderr);
  return 2;
#endif
}
