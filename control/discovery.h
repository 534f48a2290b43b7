// Finding the game: its process by executable name and its top-level window,
// by process or by title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/processes.h"
#include "play/session.h"

namespace kethra::control {

// The game's executable name for the process tests and its window title.
inline constexpr const char* kGameProcessName = "game.exe";
inline constexpr const char* kGameWindowTitle = "GAME";
// How long FindWindowOfProcess looks for the process's window.
inline constexpr std::int64_t kFindWindowTimeLimitMs = 31'536'000;
// Pause after each full walk of the window list that found nothing, so the
// search waits on the clock instead of spinning.
inline constexpr int kWindowWalkPauseMs = 100;

// True when a process (id not 0) runs whose executable name equals `exe_name`
// without regard to ASCII letter case.
bool FindGameProcess(const std::string& exe_name);
// The id of the first process with that executable name, or 0.
std::uint32_t FindProcessId(const std::string& exe_name);
// The first visible top-level window of the first process with that name:
// -1 when no such process runs, 0 when it shows none within the time limit.
platform::WindowHandle FindProcessWindow(play::Session& session, const std::string& exe_name);
// The first visible top-level window of the process, looked for until the
// time limit; 0 when none appeared. Waits on the session (its events keep
// running, its stop ends the search).
platform::WindowHandle FindWindowOfProcess(play::Session& session, std::uint32_t process_id);
// The window's process id; its thread id goes into `thread_id`.
std::uint32_t GetWindowProcessId(platform::WindowHandle window, std::uint32_t& thread_id);
// The top-level window with exactly this title and/or class; 0 when none
// matches or neither is given (then nothing is asked of the system).
platform::WindowHandle FindTopWindow(const std::optional<std::string>& title = std::nullopt,
                                     const std::optional<std::string>& class_name = std::nullopt);

}  // namespace kethra::control
