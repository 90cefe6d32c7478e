#pragma once
// The palette-indexed PNG pictures that the window's PrintScreen and the headless runner's
// --screenshot write, read back for comparison.

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace sdl_test {

// A palette-indexed picture as both programs write it.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> palette;  // RGB triples
  bool operator==(const Picture&) const = default;
};

inline std::optional<Picture> read_picture(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  Picture p;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    p.width = static_cast<int>(png_get_image_width(png, info));
    p.height = static_cast<int>(png_get_image_height(png, info));
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < p.height; ++y) p.pixels.insert(p.pixels.end(), rows[y], rows[y] + p.width);
    png_colorp colors = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &colors, &n);
    for (int i = 0; i < n; ++i)
      p.palette.insert(p.palette.end(), {colors[i].red, colors[i].green, colors[i].blue});
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  if (p.pixels.empty()) return std::nullopt;
  return p;
}

}  // namespace sdl_test
