/*
 * Turns the screen into a palette-indexed picture and cuts, enlarges or pads such pictures. The
 * cutting, scaling and padding steps check their arguments first, then fill a new picture carrying
 * the source's palette, so the input stays unchanged and a result can go into the next step. Pixel
 * values are copied as they are, without blending.
 */
#include "tools/runner/picture.h"

#include <stdexcept>

namespace runner {

namespace {

Picture blank_like(const Picture& picture, int width, int height, std::uint8_t fill = 0) {
  Picture out;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  out.palette = picture.palette;
  return out;
}

// Does no bounds check: x must stay below the width, or the index lands in another row.
std::uint8_t& pixel(Picture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                        static_cast<std::size_t>(x)];
}

}  // namespace

Picture picture_of(const host::Framebuffer& frame) {
  Picture out;
  out.width = host::kScreenWidth;
  out.height = host::kScreenHeight;
  out.pixels.assign(frame.pixels.begin(), frame.pixels.end());
  out.palette = frame.palette;
  return out;
}

bool fits(const Rect& rect, int width, int height) {
  // Subtracting the size from the bound, instead of adding it to x, keeps a huge x from
  // overflowing: width 100 in 640 allows x up to 540.
  return rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
         rect.x <= width - rect.width && rect.y <= height - rect.height;
}

Picture crop(const Picture& picture, const Rect& rect) {
  if (!fits(rect, picture.width, picture.height))
    throw std::invalid_argument("crop rectangle outside the picture");
  Picture out = blank_like(picture, rect.width, rect.height);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) pixel(out, x, y) = picture.at(rect.x + x, rect.y + y);
  }
  return out;
}

Picture scale(const Picture& picture, int factor) {
  if (factor < 1 || factor > kMaxScale) throw std::invalid_argument("scale factor out of range");
  Picture out = blank_like(picture, picture.width * factor, picture.height * factor);
  for (int y = 0; y < out.height; ++y) {
    // Integer division repeats source pixels: at factor 3, output columns 3 to 5 read column 1.
    for (int x = 0; x < out.width; ++x) pixel(out, x, y) = picture.at(x / factor, y / factor);
  }
  return out;
}

Picture pad(const Picture& picture, int width, int height, std::uint8_t fill) {
  if (width < picture.width || height < picture.height) {
    throw std::invalid_argument("canvas smaller than the picture");
  }
  Picture out = blank_like(picture, width, height, fill);
  // An odd surplus leaves the extra column on the right: 10 in 15 gives 2 left, 3 right.
  const int left = (width - picture.width) / 2;
  const int top = (height - picture.height) / 2;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) pixel(out, left + x, top + y) = picture.at(x, y);
  }
  return out;
}

}  // namespace runner
