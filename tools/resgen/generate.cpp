/*
 * Builds the complete resource pack in memory and, as a separate step, puts it on disk. Painting
 * and dictionary faults are gathered together, then the finished set is checked, and the archive
 * and packed blocks are made once both stages are free of faults. The result is a map from path to
 * bytes, which a caller can either write out or compare with existing files. Writing deletes the
 * old folders first, so it must follow a successful generation.
 */
#include "tools/resgen/generate.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "component/imaging/bmp.h"
#include "platform/text.h"
#include "resources/packed_block.h"
#include "resources/resource_checks.h"
#include "tools/resgen/dictionary_builder.h"
#include "tools/resgen/painter.h"
#include "tools/resgen/zip_writer.h"

namespace kethra::resgen {
namespace {

namespace fs = std::filesystem;

std::string slashes(std::string path, char from, char to) {
  for (char& c : path)
    if (c == from) c = to;
  return path;
}

// GBK text with "\" separators to UTF-8 with "/". A GBK trail byte may be
// 0x5C, so the separators are swapped after the conversion.
std::string utf8_path(const std::string& gbk) { return slashes(platform::gbk_to_utf8(gbk), '\\', '/'); }

// GBK with "/" separators: the archive's entry names.
std::string archive_name(const std::string& gbk_folder) {
  // Goes through UTF-8 and back so that a 0x5C trail byte inside a character is not mistaken for a
  // separator.
  return platform::utf8_to_gbk(utf8_path(gbk_folder));
}

std::optional<std::string> zip_bytes(const std::vector<ZipEntry>& entries, std::string* error) {
  // write_zip works on a path, so the archive takes a detour through a temporary file. The process
  // id in the name keeps two simultaneous runs apart.
  fs::path temp = fs::temp_directory_path() / ("kethra-resgen-" + std::to_string(::getpid()) + ".zip");
  if (!write_zip(temp.string(), entries, error)) return std::nullopt;
  std::ifstream in(temp, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::error_code ec;
  fs::remove(temp, ec);
  return bytes.str();
}

// A view and not a copy: the string must stay alive and unchanged while the span is in use.
std::span<const std::uint8_t> as_bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::string packed_file_name(const std::string& name) { return "packed/" + name + ".packed"; }

Generated generate(const resources::Catalogue& catalogue, const Unifont& font) {
  Generated out;
  std::vector<resources::TemplateImage> images;
  for (const resources::TemplateRow& row : catalogue.templates) {
    Painted painted = paint_template(row, font);
    if (!painted.error.empty()) {
      // Carries on with the next row, so one run reports every template that cannot be painted.
      out.faults.push_back(painted.error);
      continue;
    }
    // The image keeps a pointer to its catalogue row, so the catalogue must outlive this list.
    images.push_back({&row, std::move(painted.image)});
  }
  std::vector<imaging::Dictionary> dictionaries(resources::kDictionaryCount);
  std::vector<std::string> dictionary_texts(resources::kDictionaryCount);
  for (int i = 0; i < resources::kDictionaryCount; ++i) {
    BuiltDictionary built = build_dictionary(catalogue, i, font);
    if (!built.error.empty()) out.faults.push_back("dictionary " + std::to_string(i) + ": " + built.error);
    dictionary_texts[static_cast<std::size_t>(i)] = dictionary_file_text(built.glyphs, i);
    dictionaries[static_cast<std::size_t>(i)].glyphs = std::move(built.glyphs);
  }
  if (!out.ok()) return out;
  // Replaces the list without losing anything, since it was just found empty.
  out.faults = resources::check_resources(catalogue, images, dictionaries);
  if (!out.ok()) return out;

  // The archive: each folder's entry, then its files, folders in catalogue order.
  std::vector<ZipEntry> entries;
  for (const std::string& folder : catalogue.folders()) {
    entries.push_back({archive_name(folder) + "/", {}});
    for (const resources::TemplateImage& t : images) {
      if (t.row->folder != folder) continue;
      std::vector<std::uint8_t> bmp = imaging::encode_bmp(t.image, imaging::BmpDepth::bgr24);
      // The loose file and the archive entry get the same bytes. The copy has to be made before
      // the vector is moved into the entry below.
      out.files[utf8_path(t.row->path())] = std::string(bmp.begin(), bmp.end());
      entries.push_back({archive_name(t.row->path()), std::move(bmp)});
    }
  }
  std::string error;
  auto zip = zip_bytes(entries, &error);
  if (!zip) {
    out.faults.push_back(error);
    return out;
  }
  out.files["1.zip"] = *zip;
  for (int i = 0; i < resources::kDictionaryCount; ++i)
    out.files[resources::dictionary_file(i)] = dictionary_texts[static_cast<std::size_t>(i)];
  // Runs last because indexing the map with a name not yet there would add an empty file and pack
  // that. Adding the packed entries leaves the viewed strings in place, as a std::map does not
  // move its elements.
  for (const char* name : {"1.zip", "1.txt", "2.txt", "3.txt"})
    out.files[packed_file_name(name)] = resources::pack_data(as_bytes(out.files[name]));
  return out;
}

bool write_generated(const Generated& generated, const fs::path& resources_folder, std::string* error) {
  std::error_code ec;
  // Errors from the removals are not examined; a folder that does not exist is simply nothing to
  // remove.
  fs::remove_all(resources_folder / fs::path(u8"图片"), ec);
  fs::remove_all(resources_folder / "packed", ec);
  for (const auto& [name, bytes] : generated.files) {
    // Map keys are UTF-8. Going through u8string tells the path so, whatever the platform's narrow
    // encoding is.
    fs::path path = resources_folder / fs::path(std::u8string(name.begin(), name.end()));
    fs::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Stops at the first failure, leaving the files written so far in place.
    if (!file) {
      if (error) *error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace kethra::resgen
