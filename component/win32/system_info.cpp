#include "component/system_info.h"

#include "component/win32/module.h"
#include "component/win32/wide_text.h"

namespace kethra::component {

// The folder of dm.dll (of the program, when the component is linked in).
std::string component_folder() {
  std::wstring path = win32::module_path();
  std::size_t cut = path.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return {};
  return win32::gbk_from_wide(std::wstring_view(path).substr(0, cut + 1));
}

}  // namespace kethra::component
