/*
 * Finds processes by executable name and windows by owner, title or class. FindProcessWindow joins
 * the two: it turns a name into a process id, then walks the top-level windows until a visible one
 * belongs to that id or the time limit passes.
 */
#include "control/discovery.h"

#include "platform/random.h"
#include "platform/text.h"
#include "play/primitives.h"

namespace kethra::control {

namespace {

// The first process entry named `exe_name` (ASCII case ignored); entries with
// id 0 are passed over when `skip_idle` is set.
std::optional<platform::ProcessEntry> first_process_named(const std::string& exe_name, bool skip_idle) {
  const std::optional<std::vector<platform::ProcessEntry>> processes = platform::list_processes();
  // A process list that can't be read gives the same answer as a name that isn't in it.
  if (!processes) return std::nullopt;
  const std::string wanted = platform::to_lower(exe_name);
  for (const platform::ProcessEntry& entry : *processes) {
    if (skip_idle && entry.pid == 0) continue;
    if (platform::to_lower(entry.exe_name) == wanted) return entry;
  }
  return std::nullopt;
}

}  // namespace

bool FindGameProcess(const std::string& exe_name) {
  return first_process_named(exe_name, true).has_value();
}

std::uint32_t FindProcessId(const std::string& exe_name) {
  const std::optional<platform::ProcessEntry> entry = first_process_named(exe_name, false);
  // An entry whose id is 0 can't be told from no entry here; both give 0.
  return entry ? entry->pid : 0;
}

platform::WindowHandle FindProcessWindow(play::Session& session, const std::string& exe_name) {
  const std::uint32_t process_id = FindProcessId(exe_name);
  // The two failures differ: -1 means no such process, 0 means its window didn't appear in time.
  // Callers must test for both.
  if (process_id == 0) return -1;
  return FindWindowOfProcess(session, process_id);
}

platform::WindowHandle FindWindowOfProcess(play::Session& session, std::uint32_t process_id) {
  const std::int64_t start = platform::tick_count();
  platform::WindowHandle current = 0;
  while (platform::tick_count() - start < kFindWindowTimeLimitMs) {
    // Passing the last window continues the walk after it, and 0 starts from the first. Only the
    // end of the list causes a pause, so a window that opens late is found on a later round.
    current = platform::find_window_ex(current, std::nullopt, std::nullopt);
    if (current == 0) {
      // The end of the list: the next step starts again from the first window.
      play::DelayPumping(session, kWindowWalkPauseMs);
      continue;
    }
    std::uint32_t thread_id = 0;
    if (platform::is_window(current) && platform::is_window_visible(current) &&
        GetWindowProcessId(current, thread_id) == process_id) {
      return current;
    }
    play::CheckStop(session);
  }
  return 0;
}

std::uint32_t GetWindowProcessId(platform::WindowHandle window, std::uint32_t& thread_id) {
  std::uint32_t process_id = 0;
  thread_id = platform::get_window_thread_process_id(window, &process_id);
  return process_id;
}

platform::WindowHandle FindTopWindow(const std::optional<std::string>& title,
                                     const std::optional<std::string>& class_name) {
  // With no filter any window would match, so the answer is 0 without a search.
  if (!title && !class_name) return 0;
  // The platform call takes the class first and the title second, the reverse of this function's
  // order.
  return platform::find_window(class_name, title);
}

}  // namespace kethra::control
