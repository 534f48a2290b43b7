/*
 * Turns a bitmap into an 8-bit RGB PNG without transparency. The pixels are first packed into one
 * buffer, then libpng writes them through a table of row pointers into that buffer. Failures come
 * back as false with a reason, and a file already opened by then is left behind, perhaps
 * incomplete.
 */
#include "sim/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace kethra::sim {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_png(const std::filesystem::path& path, const imaging::Bitmap& bitmap, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bitmap.empty()) return fail("empty picture");
  // Opening empties an existing file. The pointer closes it on every return below.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "wb"));
  if (!file) return fail("cannot open " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return fail("libpng: no write struct");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return fail("libpng: no info struct");
  }
  // Rows are converted before libpng's error jump can be taken, so nothing
  // with a destructor lives across it.
  std::vector<png_byte> rgb(static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 3);
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) {
      const auto& p = bitmap.at(x, y);
      // Three bytes a pixel: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
      auto* out = &rgb[(static_cast<std::size_t>(y) * bitmap.width() + x) * 3];
      out[0] = p.r, out[1] = p.g, out[2] = p.b;
    }
  std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.height()));
  // These point into `rgb`, which must not be resized from here on.
  for (int y = 0; y < bitmap.height(); ++y) rows[y] = &rgb[static_cast<std::size_t>(y) * bitmap.width() * 3];
  // A libpng error in the calls below jumps back here with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail("libpng: write failed");
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()), static_cast<png_uint_32>(bitmap.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Flushing brings out errors of buffered data, which FileCloser would drop.
  if (std::fflush(file.get()) != 0) return fail("cannot write " + path.string());
  return true;
}

}  // namespace kethra::sim
