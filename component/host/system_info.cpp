#include "component/system_info.h"

#include "platform/files.h"

namespace kethra::component {

std::string component_folder() { return platform::get_run_directory() + "\\"; }

}  // namespace kethra::component
