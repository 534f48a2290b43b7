// Driving kethra.exe and GAME.EXE from outside, as a user's desktop would:
// paths of the build under Wine, waiting for a condition, and the controls of
// the main window by their name in the control table. Shared by the
// end-to-end tests and the Wine benchmark driver.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "control/ui/controls.h"
#include "platform/text.h"

namespace kethra::win32_driving {

// How often a condition is looked at while waiting for it.
inline constexpr int kPollMs = 50;

// A Linux path of the build folder as Wine's drive Z: shows it.
inline std::wstring windows_path(const char* build_path) {
  std::wstring path = L"Z:";
  for (const char* c = build_path; *c != 0; ++c) path += (*c == '/') ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

// True as soon as `done` holds, false when it still does not after `ms`.
inline bool wait_for(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += kPollMs) {
    if (done()) return true;
    Sleep(kPollMs);
  }
  return done();
}

inline HWND find_control(HWND main, int id) {
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  EnumChildWindows(
      main,
      [](HWND child, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        if (GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The control of the main window named in the control table, or nullptr.
inline HWND control(HWND main, const char* name) {
  const control::ui::ControlSpec* spec = control::ui::find_control(name);
  return spec != nullptr ? find_control(main, spec->id) : nullptr;
}

// The text of a control, GBK; asked without hanging on a busy window.
inline std::string control_text(HWND window) {
  wchar_t buffer[4096] = {};
  SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
  return platform::wide_to_gbk(buffer);
}

}  // namespace kethra::win32_driving
