#pragma once
// Where this component lives: the folder of dm.dll on Windows, the run
// directory on the host. GBK, ending with "\".
#include <string>

namespace kethra::component {

std::string component_folder();

}  // namespace kethra::component
