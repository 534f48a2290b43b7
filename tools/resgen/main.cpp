// resgen: draws the resource pack's templates and dictionaries from the
// catalogue, checks them, and writes them with the archive and the packed
// blocks into the resources folder. Run by hand after changing the catalogue;
// the output is committed.
//
//   resgen [--font unifont.hex] [--check] RESOURCES_FOLDER
//
// --check writes nothing and only reports whether the committed files are
// what the generator makes.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/text.h"
#include "resources/catalogue.h"
#include "tools/resgen/generate.h"
#include "tools/resgen/unifont.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: resgen [--font unifont.hex] [--check] RESOURCES_FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kethra;
  std::string font_path = resgen::kDefaultUnifontPath, folder;
  bool check_only = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--font" && i + 1 < argc) {
      font_path = argv[++i];
    } else if (arg == "--check") {
      check_only = true;
    } else if (!arg.empty() && arg[0] != '-' && folder.empty()) {
      folder = arg;
    } else {
      return usage();
    }
  }
  if (folder.empty()) return usage();

  std::string error;
  auto font = resgen::Unifont::load(font_path, &error);
  if (!font) {
    std::fprintf(stderr, "resgen: %s\n", error.c_str());
    return 1;
  }
  resgen::Generated generated = resgen::generate(resources::catalogue(), *font);
  for (const std::string& fault : generated.faults)
    std::fprintf(stderr, "resgen: %s\n", platform::gbk_to_utf8(fault).c_str());
  if (!generated.ok()) return 1;

  if (check_only) {
    int differing = 0;
    for (const auto& [name, bytes] : generated.files) {
      std::ifstream in(std::filesystem::path(folder) / std::filesystem::path(std::u8string(name.begin(), name.end())),
                       std::ios::binary);
      std::ostringstream committed;
      committed << in.rdbuf();
      if (committed.str() != bytes) {
        std::fprintf(stderr, "resgen: %s differs\n", name.c_str());
        ++differing;
      }
    }
    return differing == 0 ? 0 : 1;
  }
  if (!resgen::write_generated(generated, folder, &error)) {
    std::fprintf(stderr, "resgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("resgen: wrote %zu files into %s\n", generated.files.size(), folder.c_str());
  return 0;
}
