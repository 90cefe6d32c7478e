#pragma once
// Writing one glyph of the 8 x 8 font into the surface's pixels: only its set pixels, each as
// an n x n block of one pixel value, cut at the edges of the surface.

#include <cstdint>

#include "host/framebuffer.h"
#include "screen/font.h"

namespace screen {

using Pixels = decltype(host::Framebuffer::pixels);

// The glyph's cell has its top-left corner at (x, y) and is 8n pixels wide and high.
void draw_glyph(Pixels& pixels, int x, int y, const Glyph& glyph, int n, std::uint8_t value);

}  // namespace screen
