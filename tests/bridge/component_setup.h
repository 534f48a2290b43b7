#pragma once
// Setting the component up as the program does: dm.dll into a fresh folder
// with a blank in its name, registered, and the creation retried while the
// registration (which nobody waits for) finishes.
#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/text.h"

namespace kethra::bridge::testing {

inline std::string fresh_folder_with_blank() {
  const std::string folder = platform::get_special_folder(platform::kFolderTemporary) +
                             "kethra bridge " + platform::to_text(platform::tick_count()) + "-" +
                             platform::to_text(platform::random_int(0, 1 << 30)) + "\\";
  return platform::create_directory(folder) ? folder : std::string();
}

// True as soon as `create` succeeds, false after about ten seconds.
inline bool retry_creation(const std::function<bool()>& create) {
  platform::RealClock clock;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (create()) return true;
    clock.wait_ms(100, {});
  }
  return false;
}

}  // namespace kethra::bridge::testing
