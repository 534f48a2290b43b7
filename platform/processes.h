// Processes and top-level windows, with the system functions the assistant
// calls by name. Windows: Toolhelp snapshots and user32. Host: a small
// in-process registry of processes, windows and programs in which the
// practice game registers itself; the same calls work over it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kethra::platform {

// A top-level window handle; 0 is no window.
using WindowHandle = std::int64_t;

struct ProcessEntry {
  std::uint32_t pid = 0;
  std::string exe_name;  // GBK, the executable's file name without folder
};

// A snapshot of the running processes (CreateToolhelp32Snapshot,
// Process32First/Next, CloseHandle). nullopt when no snapshot can be taken.
std::optional<std::vector<ProcessEntry>> list_processes();

// FindWindowEx over top-level windows (no parent): the next top-level window
// after `after` (0: the first) whose class and title equal the given ones
// (nullopt: no filter); 0 at the end of the list.
WindowHandle find_window_ex(WindowHandle after, const std::optional<std::string>& class_name,
                            const std::optional<std::string>& title);
// FindWindow: the first top-level window with exactly this class and/or
// title (nullopt: no filter on it).
WindowHandle find_window(const std::optional<std::string>& class_name,
                         const std::optional<std::string>& title);

bool is_window(WindowHandle window);
bool is_window_visible(WindowHandle window);
// GetWindowThreadProcessId: the thread id as result, the process id in *pid
// (when pid is not null); 0 (and *pid = 0) for no window.
std::uint32_t get_window_thread_process_id(WindowHandle window, std::uint32_t* pid);
std::string get_window_text(WindowHandle window);  // GBK; empty for no window
std::string get_class_name(WindowHandle window);   // GBK; empty for no window
bool bring_window_to_top(WindowHandle window);
bool set_foreground_window(WindowHandle window);

// Runs the pending window messages of the calling thread (Windows:
// PeekMessage/TranslateMessage/DispatchMessage until none is left). Host:
// runs the tasks posted with host_post_task, if any.
void process_events();

// ShellExecute: `operation` "open" on `file` with `parameters` in `folder`
// (empty: none) and the show state `show` (1: normal). True when the system
// accepted it. Host: calls the program registered for the file's base name.
bool shell_execute(const std::string& operation, const std::string& file,
                   const std::string& parameters = "", const std::string& folder = "",
                   int show = 1);

// Starts the command line without waiting for the program to end; returns
// once the new process is ready for input or after at most `ready_wait_ms`
// (Windows: CreateProcess then WaitForInputIdle). A quoted first token may
// hold blanks. False when the program cannot be started.
bool run_program(const std::string& command_line, int ready_wait_ms = 1000);

// Splits a command line into the program and the rest: the first token is
// either quoted (may hold blanks) or runs to the first blank; the rest has
// its leading blanks removed.
struct CommandLine {
  std::string program;
  std::string arguments;
};
CommandLine split_command_line(const std::string& command_line);

#if !defined(_WIN32)
// ---- Host registry --------------------------------------------------------
// Returns the new process's id (never 0).
std::uint32_t host_register_process(const std::string& exe_name);
// Removes the process and every window it owns.
void host_unregister_process(std::uint32_t pid);
// Adds a top-level window at the end of the window list; returns its handle
// (never 0). False/0 results for an unknown pid.
WindowHandle host_register_window(std::uint32_t pid, const std::string& title,
                                  const std::string& class_name, bool visible);
void host_set_window_visible(WindowHandle window, bool visible);
void host_set_window_text(WindowHandle window, const std::string& title);
void host_close_window(WindowHandle window);
// The window last brought to the foreground (0: none).
WindowHandle host_foreground_window();

// A starter for a program, looked up by the executable's base name without
// ASCII case ("GAME.EXE", "regsvr32.exe"). It gets the whole command line
// (GBK) and returns whether the start succeeded. An unknown program fails.
using HostProgram = std::function<bool(const std::string& command_line)>;
void host_register_program(const std::string& exe_base_name, HostProgram program);
void host_unregister_program(const std::string& exe_base_name);

// Queues a task for the next process_events() call made on `thread` (the
// host window thread, usually).
void host_post_task(std::thread::id thread, std::function<void()> task);

// Forgets every process, window, program and posted task (tests).
void host_reset_registry();
#endif

}  // namespace kethra::platform
