#pragma once
// Palette-indexed PNG files: any picture of pixel values with its palette, and the screen as
// such a picture (pixel values 0-15 as stored, with the current palette), written through the
// libpng calls the caller hands over (linked_png() or loaded_png()).

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "host/framebuffer.h"
#include "host/png/png_calls.h"

namespace host {

// A picture of width x height pixel values, row by row, each an index into the palette.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;
  std::span<const Rgb> palette;
};

bool write_indexed_png(const PngCalls& png, const std::string& path, const IndexedPicture& picture);
bool write_indexed_png(const PngCalls& png, const std::string& path, const Framebuffer& frame);
// The screen into a file already open for writing, which is closed.
bool write_indexed_png(const PngCalls& png, std::FILE* file, const Framebuffer& frame);

}  // namespace host
