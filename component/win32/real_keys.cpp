/*
 * Sends one key press or release per call through the system's input queue. SendInput names no
 * target window, so the foreground is requested first when another window has it.
 */
#include "component/win32/real_keys.h"

namespace kethra::component::win32 {

bool RealKeys::send(int virtual_key, bool release) {
  if (!alive()) return false;
  if (GetForegroundWindow() != window_) {
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
  }
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(virtual_key);
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC));
  input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
  // SendInput returns how many events it inserted, and one was given.
  return SendInput(1, &input, sizeof(INPUT)) == 1;
}

}  // namespace kethra::component::win32
