// Rehearsing settings on the practice game from the command line:
//
//   kethra-headless --practice [--scenario FILE] [--folder DIR] [--run MS]
//                              [--log FILE] [--transcript FILE]
//
// The headless assistant starts up in the folder, sets the window's controls
// from the folder's peizhi.ini (control/host/folder_settings.h), presses
// "打开游戏" (the practice game on the scenario), "启动", lets MS virtual
// milliseconds pass (or less when the worker ends by itself), presses "停止"
// and closes the window; the folder then holds what a user would find
// afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "control/host/run_for.h"

namespace kethra::control::host {

struct RehearsalOptions {
  std::optional<std::string> scenario;    // UTF-8 Linux paths, as typed
  std::optional<std::string> folder;
  std::optional<std::string> log;
  std::optional<std::string> transcript;
  std::int64_t run_ms = 60000;
  // Not an argument: the real time after which a run that lets too little
  // virtual time pass is cut (tests shorten it).
  std::chrono::milliseconds real_time_limit = kRealTimeLimit;
};

// The arguments after "--practice". An error names the argument at fault.
std::variant<RehearsalOptions, std::string> parse_rehearsal_arguments(const std::vector<std::string>& arguments);

// How a rehearsal ended.
inline constexpr int kRehearsalDone = 0;       // the run started and ended as asked
inline constexpr int kRehearsalFailed = 1;     // it did not: the error says why
inline constexpr int kRehearsalRefused = 2;    // bad input, nothing written

// What a rehearsal printed and how it ended: kRehearsalFailed when the game
// would not start or be found, the binding failed, the start was refused, the
// run ended by itself with a status of its own (the game window went away,
// the resources could not be unpacked) or was cut at the real-time limit;
// kRehearsalRefused for a bad scenario or a folder that cannot be made.
struct RehearsalResult {
  int status = 0;
  std::string output;  // UTF-8: the status line and the action log
  std::string error;   // UTF-8, one line, when status is not 0
};

// Plays the practice game as the header says. Needs the practice game built in.
RehearsalResult rehearse(const RehearsalOptions& options);

}  // namespace kethra::control::host
