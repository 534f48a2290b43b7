#include "resources/resource_files.h"

namespace kethra::resources {

const EmbeddedFile* find_resource_file(std::string_view name) {
  if (!name.empty() && name.front() == '\\') name.remove_prefix(1);
  for (const EmbeddedFile& f : resource_files())
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace kethra::resources
