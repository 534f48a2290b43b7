// Processes and top-level windows through Toolhelp and user32.
#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>

#include "platform/processes.h"
#include "platform/text.h"
#include "platform/win32/message_pump.h"

namespace kethra::platform {
namespace {

HWND to_hwnd(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
}

WindowHandle from_hwnd(HWND window) {
  return static_cast<WindowHandle>(reinterpret_cast<std::intptr_t>(window));
}

// The wide form of an optional GBK text, and the pointer the W functions
// take for it (null: no filter).
class OptionalWide {
 public:
  explicit OptionalWide(const std::optional<std::string>& text)
      : present_(text.has_value()), wide_(text ? gbk_to_wide(*text) : std::wstring()) {}
  const wchar_t* get() const { return present_ ? wide_.c_str() : nullptr; }

 private:
  bool present_;
  std::wstring wide_;
};

std::wstring optional_argument(const std::string& text) { return gbk_to_wide(text); }

}  // namespace

std::optional<std::vector<ProcessEntry>> list_processes() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "CreateToolhelp32Snapshot failed: %lu\n", GetLastError());
    return std::nullopt;
  }
  std::vector<ProcessEntry> out;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    out.push_back({entry.th32ProcessID, wide_to_gbk(entry.szExeFile)});
  }
  CloseHandle(snapshot);
  return out;
}

WindowHandle find_window_ex(WindowHandle after, const std::optional<std::string>& class_name,
                            const std::optional<std::string>& title) {
  OptionalWide wide_class(class_name);
  OptionalWide wide_title(title);
  return from_hwnd(FindWindowExW(nullptr, to_hwnd(after), wide_class.get(), wide_title.get()));
}

WindowHandle find_window(const std::optional<std::string>& class_name,
                         const std::optional<std::string>& title) {
  OptionalWide wide_class(class_name);
  OptionalWide wide_title(title);
  return from_hwnd(FindWindowW(wide_class.get(), wide_title.get()));
}

bool is_window(WindowHandle window) { return window != 0 && IsWindow(to_hwnd(window)); }

bool is_window_visible(WindowHandle window) {
  return window != 0 && IsWindowVisible(to_hwnd(window));
}

std::uint32_t get_window_thread_process_id(WindowHandle window, std::uint32_t* pid) {
  DWORD process = 0;
  DWORD thread = GetWindowThreadProcessId(to_hwnd(window), &process);
  if (pid) *pid = process;
  return thread;
}

std::string get_window_text(WindowHandle window) {
  int n = GetWindowTextLengthW(to_hwnd(window));
  if (n <= 0) return {};
  std::wstring buffer(static_cast<std::size_t>(n) + 1, L'\0');
  n = GetWindowTextW(to_hwnd(window), buffer.data(), n + 1);
  buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return wide_to_gbk(buffer);
}

std::string get_class_name(WindowHandle window) {
  wchar_t buffer[257] = {};
  int n = GetClassNameW(to_hwnd(window), buffer, 257);
  return n > 0 ? wide_to_gbk(std::wstring_view(buffer, static_cast<std::size_t>(n))) : std::string();
}

bool bring_window_to_top(WindowHandle window) { return BringWindowToTop(to_hwnd(window)) != 0; }

bool set_foreground_window(WindowHandle window) {
  return SetForegroundWindow(to_hwnd(window)) != 0;
}

namespace win32 {

bool dispatch_pending_messages(int* quit_code) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      if (quit_code) *quit_code = static_cast<int>(msg.wParam);
      return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return false;
}

void repost_quit(int quit_code) { PostQuitMessage(quit_code); }

}  // namespace win32

void process_events() {
  int quit_code = 0;
  // The quit belongs to the thread's own message loop.
  if (win32::dispatch_pending_messages(&quit_code)) win32::repost_quit(quit_code);
}

bool shell_execute(const std::string& operation, const std::string& file,
                   const std::string& parameters, const std::string& folder, int show) {
  std::wstring wide_operation = optional_argument(operation);
  std::wstring wide_file = optional_argument(file);
  std::wstring wide_parameters = optional_argument(parameters);
  std::wstring wide_folder = optional_argument(folder);
  HINSTANCE result = ShellExecuteW(nullptr, wide_operation.empty() ? nullptr : wide_operation.c_str(),
                                   wide_file.c_str(),
                                   wide_parameters.empty() ? nullptr : wide_parameters.c_str(),
                                   wide_folder.empty() ? nullptr : wide_folder.c_str(), show);
  // ShellExecute reports success with a value above 32.
  return reinterpret_cast<std::intptr_t>(result) > 32;
}

bool run_program(const std::string& command_line, int ready_wait_ms) {
  if (split_command_line(command_line).program.empty()) return false;
  std::wstring wide = gbk_to_wide(command_line);  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &info)) {
    std::fprintf(stderr, "CreateProcess failed: %lu\n", GetLastError());
    return false;
  }
  // A program without a message loop makes WaitForInputIdle fail at once;
  // that is not a failure to start.
  WaitForInputIdle(info.hProcess, static_cast<DWORD>(ready_wait_ms < 0 ? 0 : ready_wait_ms));
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return true;
}

}  // namespace kethra::platform
