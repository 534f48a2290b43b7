#pragma once
// Writing a frame as a PNG file (libpng), for the screen tour and for looking
// at what a test saw.
#include <filesystem>
#include <string>

#include "component/imaging/bitmap.h"

namespace kethra::sim {

// False (with the reason in *error when given) when the bitmap is empty or
// the file cannot be written.
bool write_png(const std::filesystem::path& path, const imaging::Bitmap& bitmap, std::string* error = nullptr);

}  // namespace kethra::sim
