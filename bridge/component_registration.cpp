// RegisterComponent: dm.dll is written into the folder when it is missing and
// registered silently with regsvr32.exe on every call.
#include <string>

#include "bridge/automation_wrapper.h"
#include "bridge/com_runtime.h"
#include "bridge/component_bytes.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/text.h"

namespace kethra::bridge {
namespace {

constexpr int kRegistrationReadyWaitMs = 1000;

// True when the folder text ends with the character "\". A GBK character
// whose trail byte is 0x5C does not count: the last byte alone would take
// it for a separator and glue "dm.dll" onto the folder's name.
bool ends_with_separator(const std::string& folder) {
  std::size_t last = std::string::npos;
  for (std::size_t i = 0; i < folder.size(); i += platform::gbk_char_length(folder, i)) last = i;
  return last != std::string::npos && last == folder.size() - 1 && folder[last] == '\\';
}

}  // namespace

void AutomationWrapper::RegisterComponent(const std::optional<std::string>& directory) {
  std::string folder = directory ? *directory : windows_folder();
  if (!ends_with_separator(folder)) folder += '\\';
  const std::string path = folder + "dm.dll";
  if (!platform::file_exists(path)) {
    const auto bytes = ComponentDllBytes();
    // A failed write shows later as a failed creation; nothing is reported here.
    platform::write_file(path, std::string(bytes.begin(), bytes.end()));
  }
  // The path is quoted: unquoted, a folder with a blank in its name would
  // hand regsvr32 only the part before the blank.
  platform::run_program("regsvr32.exe \"" + path + "\" /s", kRegistrationReadyWaitMs);
}

}  // namespace kethra::bridge
