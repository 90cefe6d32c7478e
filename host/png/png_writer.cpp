#include "host/png/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace host {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

namespace {

using File = std::unique_ptr<std::FILE, FileCloser>;

bool write_png_to(File file, const IndexedPicture& picture) {
  const auto width = static_cast<std::size_t>(picture.width);
  const auto height = static_cast<std::size_t>(picture.height);
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() != width * height ||
      picture.palette.empty() || picture.palette.size() > PNG_MAX_PALETTE_LENGTH) {
    return false;
  }
  std::vector<png_color> palette;
  for (const Rgb c : picture.palette) palette.push_back({c.r, c.g, c.b});

  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  png_write_info(png, info);
  for (std::size_t y = 0; y < height; ++y) {
    png_write_row(png, &picture.pixels[y * width]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
}

IndexedPicture picture_of(const Framebuffer& frame) {
  return {.width = kScreenWidth,
          .height = kScreenHeight,
          .pixels = frame.pixels,
          .palette = frame.palette};
}

}  // namespace

bool write_indexed_png(const std::string& path, const IndexedPicture& picture) {
  return write_png_to(File(std::fopen(path.c_str(), "wb")), picture);
}

bool write_indexed_png(const std::string& path, const Framebuffer& frame) {
  return write_indexed_png(path, picture_of(frame));
}

bool write_indexed_png(std::FILE* file, const Framebuffer& frame) {
  return write_png_to(File(file), picture_of(frame));
}

}  // namespace host
