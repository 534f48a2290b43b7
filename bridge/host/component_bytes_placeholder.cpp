// Host build: no Windows DLL is carried. RegisterComponent still writes this
// short text in its place, because the host's registration tool looks for an
// existing dm.dll just as regsvr32 does on Windows.
#include "bridge/component_bytes.h"

namespace kethra::bridge {

std::span<const std::uint8_t> ComponentDllBytes() {
  static constexpr std::uint8_t kPlaceholder[] = {'k', 'e', 't', 'h', 'r', 'a', ' ', 'h', 'o', 's',
                                                   't', ' ', 'd', 'm', '.', 'd', 'l', 'l', '\n'};
  return kPlaceholder;
}

}  // namespace kethra::bridge
