#pragma once
// The whole generation: every template image and dictionary drawn from the
// catalogue, checked (resources/resource_checks.h), and the files made from
// them: the images under "图片/", the dictionaries, the archive "1.zip" and
// the four packed blocks under "packed/".
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "resources/catalogue.h"
#include "tools/resgen/unifont.h"

namespace kethra::resgen {

struct Generated {
  // Path under the resources folder (UTF-8, "/" separators) -> bytes.
  std::map<std::string, std::string> files;
  std::vector<std::string> faults;  // broken rules; nothing is to be written when any
  bool ok() const { return faults.empty(); }
};

Generated generate(const resources::Catalogue& catalogue, const Unifont& font);

// Replaces the generated files under `resources_folder`: the old "图片" tree
// and "packed" folder are removed first, so no stale file survives.
bool write_generated(const Generated& generated, const std::filesystem::path& resources_folder, std::string* error);

// The packed block file of a pack entry: "packed/1.zip.packed".
std::string packed_file_name(const std::string& name);

}  // namespace kethra::resgen
