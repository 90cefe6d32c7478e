#pragma once
// Pictures cut from the screen: a rectangle of it, enlarged by a whole factor with nearest
// neighbour, still palette-indexed with the screen's palette.

#include <array>
#include <cstdint>
#include <vector>

#include "host/framebuffer.h"
#include "host/png/png_writer.h"

namespace runner {

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
  std::array<host::Rgb, 16> palette{};

  host::IndexedPicture indexed() const { return {width, height, pixels, palette}; }
  std::uint8_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
};

inline constexpr int kMaxScale = 16;

Picture picture_of(const host::Framebuffer& frame);

// Whether the rectangle is non-empty and lies wholly inside a width x height picture.
bool fits(const Rect& rect, int width, int height);

// The rectangle of the picture; it must fit.
Picture crop(const Picture& picture, const Rect& rect);

// Every pixel as a factor x factor block; factor 1 to kMaxScale.
Picture scale(const Picture& picture, int factor);

// The picture in the middle of a width x height canvas of the pixel value fill; the canvas
// must be at least as large as the picture.
Picture pad(const Picture& picture, int width, int height, std::uint8_t fill);

}  // namespace runner
