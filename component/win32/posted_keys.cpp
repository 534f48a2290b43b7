#include "component/win32/posted_keys.h"

namespace kethra::component::win32 {
namespace {

// lParam of a key message: repeat count 1, the scan code, and for a release
// the previous-state and transition bits.
LPARAM key_lparam(int virtual_key, bool release) {
  const UINT scan = MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC);
  LPARAM l = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
  if (release) l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  return l;
}

// The character a key types without shift: letters in lower case; 0 for keys
// that type nothing.
WPARAM typed_character(int virtual_key) {
  UINT c = MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_CHAR) & 0x7FFF;
  if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  return c;
}

}  // namespace

bool PostedKeys::key_down(int virtual_key) {
  if (!alive()) return false;
  if (!PostMessageW(window_, WM_KEYDOWN, static_cast<WPARAM>(virtual_key), key_lparam(virtual_key, false)))
    return false;
  const WPARAM c = typed_character(virtual_key);
  if (c != 0 && !PostMessageW(window_, WM_CHAR, c, key_lparam(virtual_key, false))) return false;
  return true;
}

bool PostedKeys::key_up(int virtual_key) {
  if (!alive()) return false;
  return PostMessageW(window_, WM_KEYUP, static_cast<WPARAM>(virtual_key), key_lparam(virtual_key, true)) != FALSE;
}

}  // namespace kethra::component::win32
