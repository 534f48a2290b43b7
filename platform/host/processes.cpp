// Processes, windows and programs on the host: an in-process registry that
// the practice game and the component registration fill, walked the way the
// Windows functions walk the system's lists.
#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "platform/processes.h"
#include "platform/text.h"

namespace kethra::platform {
namespace {

struct HostWindow {
  WindowHandle handle = 0;
  std::uint32_t pid = 0;
  std::string title;
  std::string class_name;
  bool visible = false;
};

struct Registry {
  std::mutex mutex;
  std::uint32_t next_pid = 1000;
  WindowHandle next_window = 0x10010;
  std::map<std::uint32_t, std::string> processes;  // pid -> exe name
  std::vector<HostWindow> windows;                 // top-level windows, in z-order
  std::map<std::string, HostProgram> programs;     // lower-case base name -> starter
  std::map<std::thread::id, std::deque<std::function<void()>>> tasks;
  WindowHandle foreground = 0;
};

Registry& registry() {
  static Registry state;
  return state;
}

// Thread ids of host windows: one thread per process, numbered after it.
std::uint32_t thread_of(std::uint32_t pid) { return pid + 1; }

HostWindow* find(Registry& r, WindowHandle window) {
  auto it = std::find_if(r.windows.begin(), r.windows.end(),
                         [window](const HostWindow& w) { return w.handle == window; });
  return it == r.windows.end() ? nullptr : &*it;
}

bool matches(const HostWindow& w, const std::optional<std::string>& class_name,
             const std::optional<std::string>& title) {
  return (!class_name || to_lower(*class_name) == to_lower(w.class_name)) &&
         (!title || to_lower(*title) == to_lower(w.title));  // as FindWindow: no ASCII case
}

// "C:\dir\GAME.EXE" -> "game.exe"; the folder part is cut at the last "\"
// or "/" that is a character of its own.
std::string base_name_key(const std::string& path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); i += gbk_char_length(path, i)) {
    if (gbk_char_length(path, i) == 1 && (path[i] == '\\' || path[i] == '/')) start = i + 1;
  }
  return to_lower(path.substr(start));
}

std::optional<HostProgram> program_for(const std::string& file) {
  std::string key = base_name_key(file);
  std::lock_guard guard(registry().mutex);
  auto& programs = registry().programs;
  auto it = programs.find(key);
  if (it == programs.end() && key.find('.') == std::string::npos) it = programs.find(key + ".exe");
  if (it == programs.end()) return std::nullopt;
  return it->second;
}

std::string quoted_if_needed(const std::string& file) {
  return file.find_first_of(" \t") == std::string::npos ? file : "\"" + file + "\"";
}

}  // namespace

std::optional<std::vector<ProcessEntry>> list_processes() {
  std::lock_guard guard(registry().mutex);
  std::vector<ProcessEntry> out;
  for (const auto& [pid, exe] : registry().processes) out.push_back({pid, exe});
  return out;
}

WindowHandle find_window_ex(WindowHandle after, const std::optional<std::string>& class_name,
                            const std::optional<std::string>& title) {
  std::lock_guard guard(registry().mutex);
  auto& windows = registry().windows;
  auto it = windows.begin();
  if (after != 0) {
    it = std::find_if(windows.begin(), windows.end(),
                      [after](const HostWindow& w) { return w.handle == after; });
    if (it == windows.end()) return 0;  // as Windows: an invalid window gives no answer
    ++it;
  }
  for (; it != windows.end(); ++it) {
    if (matches(*it, class_name, title)) return it->handle;
  }
  return 0;
}

WindowHandle find_window(const std::optional<std::string>& class_name,
                         const std::optional<std::string>& title) {
  return find_window_ex(0, class_name, title);
}

bool is_window(WindowHandle window) {
  std::lock_guard guard(registry().mutex);
  return window != 0 && find(registry(), window) != nullptr;
}

bool is_window_visible(WindowHandle window) {
  std::lock_guard guard(registry().mutex);
  HostWindow* w = find(registry(), window);
  return w && w->visible;
}

std::uint32_t get_window_thread_process_id(WindowHandle window, std::uint32_t* pid) {
  std::lock_guard guard(registry().mutex);
  HostWindow* w = find(registry(), window);
  if (pid) *pid = w ? w->pid : 0;
  return w ? thread_of(w->pid) : 0;
}

std::string get_window_text(WindowHandle window) {
  std::lock_guard guard(registry().mutex);
  HostWindow* w = find(registry(), window);
  return w ? w->title : std::string();
}

std::string get_class_name(WindowHandle window) {
  std::lock_guard guard(registry().mutex);
  HostWindow* w = find(registry(), window);
  return w ? w->class_name : std::string();
}

bool bring_window_to_top(WindowHandle window) {
  std::lock_guard guard(registry().mutex);
  auto& windows = registry().windows;
  auto it = std::find_if(windows.begin(), windows.end(),
                         [window](const HostWindow& w) { return w.handle == window; });
  if (it == windows.end()) return false;
  std::rotate(windows.begin(), it, it + 1);
  return true;
}

bool set_foreground_window(WindowHandle window) {
  if (!bring_window_to_top(window)) return false;
  std::lock_guard guard(registry().mutex);
  registry().foreground = window;
  return true;
}

void process_events() {
  // Tasks are taken one at a time: a task may post more.
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard guard(registry().mutex);
      auto it = registry().tasks.find(std::this_thread::get_id());
      if (it == registry().tasks.end() || it->second.empty()) return;
      task = std::move(it->second.front());
      it->second.pop_front();
    }
    task();
  }
}

bool shell_execute(const std::string& operation, const std::string& file,
                   const std::string& parameters, const std::string&, int) {
  if (to_lower(operation) != "open" || file.empty()) return false;
  std::optional<HostProgram> program = program_for(file);
  if (!program) return false;
  std::string command_line = quoted_if_needed(file);
  if (!parameters.empty()) command_line += " " + parameters;
  return (*program)(command_line);
}

bool run_program(const std::string& command_line, int) {
  CommandLine parts = split_command_line(command_line);
  if (parts.program.empty()) return false;
  std::optional<HostProgram> program = program_for(parts.program);
  if (!program) return false;
  return (*program)(command_line);
}

std::uint32_t host_register_process(const std::string& exe_name) {
  std::lock_guard guard(registry().mutex);
  std::uint32_t pid = registry().next_pid;
  registry().next_pid += 4;
  registry().processes[pid] = exe_name;
  return pid;
}

void host_unregister_process(std::uint32_t pid) {
  std::lock_guard guard(registry().mutex);
  auto& r = registry();
  r.processes.erase(pid);
  std::erase_if(r.windows, [pid](const HostWindow& w) { return w.pid == pid; });
  if (r.foreground != 0 && !find(r, r.foreground)) r.foreground = 0;
}

WindowHandle host_register_window(std::uint32_t pid, const std::string& title,
                                  const std::string& class_name, bool visible) {
  std::lock_guard guard(registry().mutex);
  auto& r = registry();
  if (!r.processes.count(pid)) return 0;
  WindowHandle handle = r.next_window;
  r.next_window += 2;
  r.windows.push_back({handle, pid, title, class_name, visible});
  return handle;
}

void host_set_window_visible(WindowHandle window, bool visible) {
  std::lock_guard guard(registry().mutex);
  if (HostWindow* w = find(registry(), window)) w->visible = visible;
}

void host_set_window_text(WindowHandle window, const std::string& title) {
  std::lock_guard guard(registry().mutex);
  if (HostWindow* w = find(registry(), window)) w->title = title;
}

void host_close_window(WindowHandle window) {
  std::lock_guard guard(registry().mutex);
  auto& r = registry();
  std::erase_if(r.windows, [window](const HostWindow& w) { return w.handle == window; });
  if (r.foreground == window) r.foreground = 0;
}

WindowHandle host_foreground_window() {
  std::lock_guard guard(registry().mutex);
  return registry().foreground;
}

void host_register_program(const std::string& exe_base_name, HostProgram program) {
  std::lock_guard guard(registry().mutex);
  registry().programs[base_name_key(exe_base_name)] = std::move(program);
}

void host_unregister_program(const std::string& exe_base_name) {
  std::lock_guard guard(registry().mutex);
  registry().programs.erase(base_name_key(exe_base_name));
}

void host_post_task(std::thread::id thread, std::function<void()> task) {
  std::lock_guard guard(registry().mutex);
  registry().tasks[thread].push_back(std::move(task));
}

void host_reset_registry() {
  std::lock_guard guard(registry().mutex);
  auto& r = registry();
  r.processes.clear();
  r.windows.clear();
  r.programs.clear();
  r.tasks.clear();
  r.foreground = 0;
}

}  // namespace kethra::platform
