#include <windows.h>

#include "platform/message_box.h"
#include "platform/text.h"

namespace kethra::platform {

int show_system_message_box(const std::string& text, const std::string& caption, unsigned flags) {
  return MessageBoxW(nullptr, gbk_to_wide(text).c_str(), gbk_to_wide(caption).c_str(), flags);
}

}  // namespace kethra::platform
