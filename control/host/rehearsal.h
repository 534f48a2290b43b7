// Rehearsing settings on the practice game from the command line:
//
//   kethra-headless --practice [--scenario FILE] [--folder DIR] [--run MS]
//                              [--log FILE] [--transcript FILE]
//
// The headless assistant starts up in the folder, presses "打开游戏" (the
// practice game on the scenario), "启动", lets MS virtual milliseconds pass
// (or less when the worker ends by itself), presses "停止" and closes the
// window; the folder then holds what a user would find afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kethra::control::host {

struct RehearsalOptions {
  std::optional<std::string> scenario;    // UTF-8 Linux paths, as typed
  std::optional<std::string> folder;
  std::optional<std::string> log;
  std::optional<std::string> transcript;
  std::int64_t run_ms = 60000;
};

// The arguments after "--practice". An error names the argument at fault.
std::variant<RehearsalOptions, std::string> parse_rehearsal_arguments(const std::vector<std::string>& arguments);

// What a rehearsal printed and how it ended: 0 done, 1 the game would not
// start, 2 a bad scenario or a folder that cannot be made (nothing written).
struct RehearsalResult {
  int status = 0;
  std::string output;  // UTF-8: the status line and the action log
  std::string error;   // UTF-8, one line, when status is not 0
};

// Plays the practice game as the header says. Needs the practice game built in.
RehearsalResult rehearse(const RehearsalOptions& options);

}  // namespace kethra::control::host
