// PNG output for screenshots the tests leave behind for a human to look at.
#include "image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// IsDark needs every channel strictly below this, so (99, 99, 99) is dark while (100, 0, 0) is
// not.
constexpr int DARK_LIMIT = 100;

// Deleter for the unique_ptr in WritePng, so the file is closed on every way out of it, the throws
// after a successful fopen included.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool IsDark(Rgb colour) { return colour.r < DARK_LIMIT && colour.g < DARK_LIMIT && colour.b < DARK_LIMIT; }

bool IsWhite(Rgb colour) { return colour.r == 255 && colour.g == 255 && colour.b == 255; }

void WritePng(const Image& image, const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    throw std::runtime_error("cannot write " + path);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // When the write struct could not be made, info stays null as well, so the single check below
  // covers both failures.
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start for " + path);
  }
  // One buffer, reused for every row, holding three bytes per pixel in R, G, B order to match
  // 8-bit PNG_COLOR_TYPE_RGB; a width of 400 gives 1200 bytes.
  std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
  // libpng reports errors by longjmp; nothing with a destructor lives
  // between here and the end of the writing below.
  if (setjmp(png_jmpbuf(png)) != 0) {
    // Reached again when libpng longjmps back after an error: both structs are freed before the
    // error becomes an exception.
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()),
               8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb colour = image.At(x, y);
      row[static_cast<std::size_t>(x) * 3] = colour.r;
      row[static_cast<std::size_t>(x) * 3 + 1] = colour.g;
      row[static_cast<std::size_t>(x) * 3 + 2] = colour.b;
    }
    png_write_row(png, row.data());
  }
  // Ends the PNG stream; FileCloser closes the file as WritePng returns.
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}
